/*
 * Collects the settings offered on a page, depth first, following submenu links into the pages
 * they lead to. The path of page ids from the root down to the current page is shared by the
 * recursion and stops it from going round in circles.
 */
#include "frontend/pages/favourites/picker_tree.h"

#include <algorithm>

#include "engine/database/database.h"
#include "engine/database/special_controls.h"

namespace frontend {
namespace {

using engine::ControlType;

// Pages that are not offered from the picker, beside the internal one.
constexpr engine::FormId kUnexpandedForms[] = {10005, 10025, 10022, 10023, 10024, 10038, 10081, 10259, 10027, 10028};

// Leaves out controls that only show text, and those without a prompt, which would have nothing to
// show as an entry.
bool IsOffered(const engine::ControlRecord& control) {
  return engine::GetConditionValue(control) != engine::kRepeatedGroup && control.prompt != 0 &&
         control.type != ControlType::kStatement && control.type != ControlType::kText &&
         control.type != ControlType::kSubtitle && control.IsPresentable();
}

// Null means that the link stays an entry without children, not that it is dropped.
const engine::PageRecord* ExpandedDestination(const engine::ControlRecord& control,
                                              const std::vector<engine::PageId>& path) {
  // The path already holds the current page. With A and B on it, a link in B back to A is not
  // followed; otherwise the recursion would not end.
  if (control.destination == control.page || std::ranges::count(path, control.destination) > 0) return nullptr;
  const engine::PageRecord* destination = engine::GetPageRecord(control.destination);
  if (destination == nullptr || !destination->IsLive() || destination->form_id == 0 ||
      std::ranges::count(kUnexpandedForms, destination->form_id) > 0) {
    return nullptr;
  }
  return destination;
}

std::vector<PickerEntry> Entries(const engine::PageRecord& page, std::vector<engine::PageId>& path) {
  std::vector<PickerEntry> entries;
  path.push_back(page.id);
  for (const Ref<engine::ControlRecord>& control : page.controls()) {
    if (!IsOffered(*control)) continue;
    // The reference stays valid through the recursion, which fills a vector of its own and adds
    // nothing to this one.
    PickerEntry& entry = entries.emplace_back(PickerEntry{control});
    if (control->type != ControlType::kSubmenu) continue;
    if (const engine::PageRecord* destination = ExpandedDestination(*control, path)) {
      entry.children = Entries(*destination, path);
    }
  }
  // Restores the caller's path. Two links side by side can therefore both expand the same page;
  // only a page above itself is barred.
  path.pop_back();
  return entries;
}

}  // namespace

std::vector<PickerEntry> PickerTree(const engine::PageRecord& page) {
  std::vector<engine::PageId> path;
  return Entries(page, path);
}

}  // namespace frontend
