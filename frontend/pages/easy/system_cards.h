// The dashboard's cards about what is built into the machine: board and processor, memory, and drives.
#pragma once

#include "frontend/tree/page_items.h"

namespace frontend {

PageItemDesc InformationCard();
PageItemDesc MemoryCard();
PageItemDesc DrivesCard();

}  // namespace frontend
