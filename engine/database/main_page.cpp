#include "engine/database/main_page.h"

#include <algorithm>

#include "engine/database/prebuilt_pages.h"
#include "platform/uefi/board_setup.h"

namespace engine {
namespace {

namespace form = uefi::board_setup::form;
constexpr FormId kSpecialTabTable[] = {form::kFavourites, form::kStart, form::kTuning, form::kAdvanced,
                                       form::kMonitor,    form::kBoot,  form::kTool,   form::kExit};
constexpr size_t kEntriesBeforeWideGap = 7;

// The prebuilt controls refer to their entry by its offset in a package that would hold a FORM_SET and a REF each.
constexpr size_t kFirstReferenceOffset = sizeof(uefi::PackageHeader) + offsetof(ifr::FormSet, first_class);
constexpr size_t kReferenceLength = offsetof(ifr::Reference, target_question);

void LinkToFormSet(std::vector<PrebuiltControl>& controls, size_t reference_offset, const FormSetEntry& form_set) {
  const auto header = form_set.package->form_set().As<ifr::FormSet>();
  for (auto& [fields, opcode_offset] : controls) {
    const bool leads_there = opcode_offset == reference_offset;
    if (leads_there || fields.type == ControlType::kNone) fields.hii_handle = form_set.hii_handle;
    if (!leads_there) continue;
    fields.prompt = header.title;
    fields.help = header.help;
  }
}

}  // namespace

void BuildMainPage() {
  SetupDatabase& database = Database();
  const auto& prebuilt = database.blob.pages;
  std::vector<PrebuiltControl> controls = prebuilt.front().controls;
  size_t reference_offset = kFirstReferenceOffset;
  database.top_level_count = 0;
  for (const PrebuiltPage& page : std::span(prebuilt).subspan(1)) {
    if (page.fields.parent != kMainPage) continue;
    ++database.top_level_count;
    if (const FormSetEntry* form_set = FindFormSetOfPage(page.fields)) {
      LinkToFormSet(controls, reference_offset, *form_set);
      reference_offset += kReferenceLength;
    }
  }

  auto main_page = MakeRef<PageRecord>(prebuilt.front().fields);
  for (const PrebuiltControl& control : controls) {
    main_page->AppendControlRecord(MakeRef<ControlRecord>(control.fields));
  }
  database.pages = {main_page};
}

void AppendMainPageEntry(HiiHandle form_set, PageId destination, StringId prompt) {
  PageRecord& main_page = *PageList().front();
  const size_t gaps = Database().top_level_count++ == kEntriesBeforeWideGap ? 2 : 1;
  for (size_t i = 0; i < gaps; ++i) main_page.AppendControlRecord(MakeRef<ControlRecord>());

  auto entry = MakeRef<ControlRecord>();
  entry->hii_handle = form_set;
  entry->type = ControlType::kSubmenu;
  entry->destination = destination;
  entry->prompt = prompt;
  main_page.AppendControlRecord(std::move(entry));
}

bool IsSpecialTab(const PageFields& page) {
  return page.form_set.guid == kBoardFormSetGuid && std::ranges::count(kSpecialTabTable, page.form_id) != 0;
}

}  // namespace engine
