#include "frontend/forms.h"

#include "boot/state.h"
#include "engine/database/database.h"
#include "engine/hii/strings.h"

namespace frontend {
namespace {

// Its first form is opened only when setup is entered to show a page of it.
constexpr Guid kOnRequestFormSet = "80E1202E-2697-4264-9CC9-80762C3E5863"_guid;
constexpr engine::FormId kOnRequestForm = 1;

Text StringOrEmpty(uefi::HiiHandle handle, uefi::StringId id) {
  if (id == 0 || id == engine::kNoString) return {};
  return engine::GetHiiString(handle, id).value_or(Text());
}

}  // namespace

bool IsBoardForm(const engine::PageRecord& page, engine::FormId form) {
  return page.form_id == form && (page.form_set.guid == engine::kBoardFormSetGuid || page.form_set.guid == Guid{});
}

engine::PageRecord* FindPageByFormId(engine::FormId form) {
  for (const Ref<engine::PageRecord>& page : engine::PageList()) {
    if (page->IsLive() && IsBoardForm(*page, form)) return page.get();
  }
  return nullptr;
}

engine::PageId RootPageIndex() {
  const engine::PageRecord* root = FindPageByFormId(kRootForm);
  return root ? root->id : engine::kMainPage;
}

bool IsTopLevelPage(const engine::PageRecord& page) {
  return page.parent == engine::kMainPage || page.parent == RootPageIndex();
}

bool IsShownPage(const engine::PageRecord& page) {
  if (!page.IsLive() || IsBoardForm(page, kRootForm) || IsBoardForm(page, kInternalForm)) return false;
  return !(page.form_id == kOnRequestForm && page.form_set.guid == kOnRequestFormSet &&
           boot::State().first_page_index == 0);
}

std::vector<Ref<engine::PageRecord>> TabPages() {
  std::vector<Ref<engine::PageRecord>> tabs;
  for (const Ref<engine::PageRecord>& page : engine::PageList()) {
    if (IsShownPage(*page) && IsTopLevelPage(*page) && !page->not_a_tab) tabs.push_back(page);
  }
  return tabs;
}

std::vector<const engine::PageRecord*> PathToPage(const engine::PageRecord& page) {
  std::vector<const engine::PageRecord*> path{&page};
  // A form may name itself, or a loop of forms each other, as their parent.
  while (!IsTopLevelPage(*path.front()) && path.size() <= engine::PageList().size()) {
    const engine::PageRecord* parent = engine::GetPageRecord(path.front()->parent);
    if (parent == nullptr) break;
    path.insert(path.begin(), parent);
  }
  return path;
}

Text PageTitle(const engine::PageRecord& page) { return StringOrEmpty(page.hii_handle, page.title); }

Text PagePathText(const engine::PageRecord& page) {
  Text path;
  for (const engine::PageRecord* step : PathToPage(page)) {
    if (!path.empty()) path += u"\\";
    path += PageTitle(*step);
  }
  return path;
}

Text PromptText(const engine::ControlRecord& control) { return StringOrEmpty(control.hii_handle, control.prompt); }

Text HelpText(const engine::ControlRecord& control) { return StringOrEmpty(control.hii_handle, control.help); }

}  // namespace frontend
