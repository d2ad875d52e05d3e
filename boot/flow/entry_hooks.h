// What the boot manager does when the driver starts and when setup is entered.
#pragma once

#include "platform/base/status.h"

namespace boot {

// Sizes the POST message area, and turns an operating system's request for setup into a boot flow.
Status DefaultDriverEntryHook();

// Decides which pages of the board's forms are the tabs of setup.
void PlaceSetupPages();

}  // namespace boot
