#include "engine/database/build.h"

#include "engine/database/database.h"
#include "engine/database/form_parser.h"
#include "engine/database/page_requests.h"
#include "engine/database/prebuilt_pages.h"
#include "engine/database/references.h"
#include "engine/hii/callbacks.h"
#include "engine/hii/form_browser.h"
#include "engine/hii/protocols.h"
#include "engine/variables/defaults.h"
#include "platform/base/byte_reader.h"
#include "platform/base/lifetime.h"
#include "platform/base/log.h"
#include "platform/uefi/pool.h"

namespace engine {
namespace {

// Only those with forms: exporting the others, strings and fonts, would be for nothing.
Result<std::vector<HiiHandle>> ListFormPackageLists() {
  auto* database = TRY(LocateHiiProtocols()).database;
  const auto handles = uefi::ReadSized([&](size_t* size, void* buffer) {
    return database->ListPackageLists(database, uefi::PackageType::kForms, nullptr, size,
                                      static_cast<HiiHandle*>(buffer));
  });
  if (handles.status() == Status::kNotFound) return std::vector<HiiHandle>();
  TRY(handles.status());
  return ByteReader(*handles).ReadArray<HiiHandle>(handles->size() / sizeof(HiiHandle));
}

Status CollectFormSetHandles() {
  const SendFormRequest* request = ActiveSendForm();
  const std::vector<HiiHandle> handles = request ? request->handles : TRY(ListFormPackageLists());
  for (const HiiHandle handle : handles) {
    auto package = GetFormPackage(handle);
    if (!package || FindFormSet(handle) != nullptr) continue;
    FormSetEntry& form_set = Database().form_sets.emplace_back();
    form_set.hii_handle = handle;
    form_set.package = std::move(package);
    ReadFormSetClass(form_set);
  }
  return Status::kSuccess;
}

// From now on the variable is whole, so the POST screen finds its quiet-boot flag.
void CompletePasswordVariable() {
  if (GetVariableByIndex(kPasswordVariable).size() > kPasswordFieldsSize) return;
  Bytes record = CopyCachedVariable(kPasswordVariable);
  record.resize(kPasswordFieldsSize + 1);
  if (const Status status = SetVariableByIndex(kPasswordVariable, record); IsError(status)) {
    Log("Cannot create the password variable: %r", status);
  }
  for (CacheArray* defaults : {&StandardDefaults(), &ManufacturingDefaults()}) {
    ReloadCacheEntry(*defaults, kPasswordVariable);
  }
}

// What a build adds to the tables goes with it, and the caches follow the list of variables.
void ReturnToSetupData() {
  ResetSetupTables();
  TrimCachesToVariableList();
}

Status RebuildSetupData() {
  TRY(BuildSetupDatabase());
  CallAllQuestionCallbacks(BrowserAction::kFormOpen);
  LoadDefaults();
  TRY(LoadVariableCache(&StandardDefaults()));
  CallAllQuestionCallbacks(BrowserAction::kRetrieve);
  CompletePasswordVariable();
  return Status::kSuccess;
}

}  // namespace

Status BuildSetupDatabase() {
  FreeSetupDatabase();
  if (Database().blob.pages.empty()) return Status::kNotReady;
  AtEndOf(Lifetime::kBuild, ReturnToSetupData);
  TRY(RegisterPackageNotifications());
  TRY(CollectFormSetHandles());

  AdoptPrebuiltPages();
  for (FormSetEntry& form_set : Database().form_sets) {
    if (form_set.parsed) continue;
    const Status status = ParseFormSet(form_set);
    Log("Parsed form set %g: %r", form_set.id.guid, status);
  }
  LinkPages();
  PublishDynamicPageCount();
  return Status::kSuccess;
}

void FreeSetupDatabase() { End(Lifetime::kBuild); }

Status ReloadSetupData() {
  const Status status = RebuildSetupData();
  FreeVariableSnapshot();
  return status;
}

}  // namespace engine
