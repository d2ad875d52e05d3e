// The tree of the favourites picker: a page's settings, with the settings of each page that it leads to beneath the
// link that leads there.
#pragma once

#include <vector>

#include "engine/database/records.h"

namespace frontend {

struct PickerEntry {
  Ref<engine::ControlRecord> control;
  std::vector<PickerEntry> children;  // Of a submenu whose page is expanded.
};

// A page that leads back to one above it is not expanded again beneath itself.
std::vector<PickerEntry> PickerTree(const engine::PageRecord& page);

}  // namespace frontend
