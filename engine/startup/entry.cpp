#include "engine/startup/entry.h"

#include "engine/boot_manager.h"
#include "engine/database/database.h"
#include "engine/hii/callbacks.h"
#include "engine/hii/form_browser.h"
#include "engine/hii/protocols.h"
#include "engine/hii/strings.h"
#include "engine/startup/hooks.h"
#include "engine/variables/cache.h"
#include "platform/base/lifetime.h"
#include "platform/base/log.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/simple_text_output.h"

namespace engine {
namespace {

// Without them the driver still works, with blanks for texts.
void RegisterStrings(uefi::Handle image) {
  const auto* packages = uefi::HandleProtocol<uefi::PackageListHeader>(image);
  auto* database = uefi::LocateProtocol<uefi::HiiDatabaseProtocol>();
  if (packages == nullptr || database == nullptr) return;
  Discard(database->NewPackageList(database, packages, nullptr, &EngineHiiHandle()));
}

void UnregisterStrings() {
  const HiiHandle strings = std::exchange(EngineHiiHandle(), nullptr);
  auto* database = uefi::LocateProtocol<uefi::HiiDatabaseProtocol>();
  if (strings != nullptr && database != nullptr) Discard(database->RemovePackageList(database, strings));
}

Status LoadSetupData(uefi::Handle image) {
  InstallSetupData(TRY(ParseSetupDataBlob(TRY(LoadSetupDataBlob(image)))));
  return Status::kSuccess;
}

Status InstallServices() {
  BootManager& boot = AttachedBootManager();
  uefi::Handle handle = nullptr;
  if (IsOk(boot.InstallPostScreenService(handle))) {
    RemoveFormBrowser();
    Discard(uefi::InstallProtocol(handle, *FormBrowser2Interface()));
    boot.InstallBgrtInvalidate(handle);
  }
  const Status status = boot.RegisterConsoleNotifications();
  if (IsError(status)) {
    Discard(uefi::UninstallProtocol(handle, *FormBrowser2Interface()));
    boot.Withdraw(handle);
  }
  return status;
}

}  // namespace

Status SetupEngineEntry(uefi::Handle image) {
  RegisterStrings(image);
  ScopeExit unregister_strings(UnregisterStrings);
  TRY(LocateHiiProtocols());
  AttachedBootManager().AllocScreenBuffers();
  if (const Status status = LoadSetupData(image); IsError(status)) {
    Log("Cannot read the setup data: %r", status);
    return SetupEngineExit(status);
  }
  TRY(LoadVariableCache());
  CallHooks(kHookDriverEntry, [] { AttachedBootManager().DefaultDriverEntryHook(); });
  TRY(InstallServices());
  unregister_strings.Dismiss();
  return Status::kSuccess;
}

Status SetupEngineExit(Status status) {
  CallAllQuestionCallbacks(BrowserAction::kFormClose);
  // The boot reads the stores again, and so sees only what was saved.
  FreeVariableCache();
  End(Lifetime::kBuild);
  if (auto* console = uefi::System().con_out) {
    Discard(console->Reset(console, false));
    Discard(console->ClearScreen(console));
    Discard(console->EnableCursor(console, false));
  }
  return status;
}

}  // namespace engine
