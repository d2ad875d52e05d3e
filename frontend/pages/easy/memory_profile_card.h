// The dashboard's choice among the speed profiles that the memory modules offer.
#pragma once

#include "frontend/tree/page_items.h"

namespace frontend {

PageItemDesc MemoryProfileCard();

// Asks the board which profile is in use. With `force_disabled` none is shown, whatever the board says.
void RefreshProfileDropDown(bool force_disabled);

}  // namespace frontend
