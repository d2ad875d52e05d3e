#include "engine/database/database.h"

#include <algorithm>

#include "platform/base/lifetime.h"
#include "platform/uefi/post_screen_service.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/simple_text_output.h"

namespace engine {
namespace {

constexpr size_t kMaxVariables = 300;
constexpr uefi::VarStoreId kResetFlagStoreId = 0xF017;
constexpr size_t kLimitReportSeconds = 20;

// The first live page that matches, unless a page of the preferred form set does.
template <class Predicate>
PageRecord* FindLivePage(Predicate matches, HiiHandle preferred = nullptr) {
  PageRecord* first = nullptr;
  for (const auto& page : PageList()) {
    if (!page->IsLive() || !matches(*page)) continue;
    if (preferred == nullptr || page->hii_handle == preferred) return page.get();
    if (first == nullptr) first = page.get();
  }
  return first;
}

Status PostLimitBox(const char16_t* text) {
  auto* service = uefi::LocateProtocol<uefi::PostScreenService>();
  if (service == nullptr) return Status::kNotFound;
  uefi::EventHandle timer = nullptr;
  return service->PostInfoBox(u" Unrecoverable Error", text, kLimitReportSeconds, &timer);
}

}  // namespace

SetupDatabase& Database() { return StateOf<Lifetime::kBoot, SetupDatabase>(); }

void InstallSetupData(SetupDataBlob blob) {
  SetupDatabase& database = Database();
  database.blob = std::move(blob);
  database.variables.clear();
  ResetSetupTables();
}

void ResetSetupTables() {
  SetupDatabase& database = Database();
  for (const auto& page : database.pages) page->Detach();
  database.pages.clear();
  for (const PrebuiltPage& page : database.blob.pages) database.pages.push_back(MakeRef<PageRecord>(page.fields));
  database.form_sets.clear();
  database.driver_forms_parent_page = kMainPage;
  database.current_page_index = kMainPage;

  auto& variables = database.variables;
  const size_t known = variables.size();
  variables.resize(database.blob.variables.size());
  for (VariableRecord record : database.blob.variables) {
    // A write with other attributes than the variable was found to have would be refused.
    if (record.index < known) record.attributes = variables[record.index].attributes;
    variables[record.index] = record;
  }
}

PageRecord* GetPageRecord(PageId page) { return page < PageList().size() ? PageList()[page].get() : nullptr; }

PageRecord* FindPageByGuidAndForm(const Guid& form_set, FormId form, HiiHandle preferred) {
  return FindLivePage([&](const PageRecord& page) { return page.form_id == form && page.form_set.guid == form_set; },
                      preferred);
}

PageRecord* FindPageByFormSetGuid(const Guid& form_set, HiiHandle preferred) {
  return FindLivePage([&](const PageRecord& page) { return page.form_set.guid == form_set; }, preferred);
}

std::vector<Ref<PageRecord>> DriverPages() {
  std::vector<Ref<PageRecord>> pages;
  for (const auto& page : PageList()) {
    if (page->IsLive() && page->driver_page) pages.push_back(page);
  }
  return pages;
}

std::vector<Ref<ControlRecord>> LiveControls() {
  std::vector<Ref<ControlRecord>> controls;
  for (const auto& page : PageList()) {
    if (page->IsLive()) controls.insert(controls.end(), page->controls().begin(), page->controls().end());
  }
  return controls;
}

ControlRecord* FindQuestion(PageId page, QuestionId question) {
  const PageRecord* own = GetPageRecord(page);
  if (own == nullptr || !own->IsLive()) return nullptr;
  if (ControlRecord* control = own->FindQuestion(question)) return control;
  const PageRecord* holder = FindLivePage([&](const PageRecord& other) {
    return other.hii_handle == own->hii_handle && other.FindQuestion(question) != nullptr;
  });
  return holder ? holder->FindQuestion(question) : nullptr;
}

VariableRecord* GetVariableRecord(VariableIndex index) {
  return index < VariableList().size() ? &VariableList()[index] : nullptr;
}

VariableRecord& AppendVariableRecord(VariableRecord record) {
  record.index = static_cast<VariableIndex>(VariableList().size());
  VariableRecord& added = VariableList().emplace_back(std::move(record));
  if (VariableList().size() >= kMaxVariables) ReportSetupLimit(u"Reached ZUL Maximum supported variables");
  return added;
}

VariableRecord* FindVariableByStoreId() {
  const auto found = std::ranges::find(VariableList(), kResetFlagStoreId, &VariableRecord::store_id);
  return found != VariableList().end() ? &*found : nullptr;
}

FormSetEntry* FindFormSet(HiiHandle handle) {
  auto& form_sets = Database().form_sets;
  const auto found = std::ranges::find(form_sets, handle, &FormSetEntry::hii_handle);
  return found != form_sets.end() ? &*found : nullptr;
}

Result<FormSetTitle> GetFormSetTitle(HiiHandle handle) {
  const FormSetEntry* form_set = FindFormSet(handle);
  if (form_set == nullptr || !form_set->package) return Status::kInvalidParameter;
  const auto header = form_set->package->form_set().As<ifr::FormSet>();
  return FormSetTitle{header.title, header.help};
}

void ReportSetupLimit(const char16_t* text) {
  if (!IsError(PostLimitBox(text))) return;
  if (auto* console = uefi::System().con_out) Discard(console->OutputString(console, text));
}

}  // namespace engine
