// What the rows of the boot-flow table run besides opening a page: the boot menu, a hot-key option, a boot that
// passes through to the platform, and the platform's own picture.
#pragma once

#include "boot/flow/flow_table.h"

namespace boot {

// The menu can boot anything, so it is not for someone who knows only the user password.
Status RequestBootMenu(const BootFlowEntry& entry);
Status RequestPassThroughBoot(const BootFlowEntry& entry);
// kNotFound when no hot key has chosen an option.
Status BootHotKeyOption(const BootFlowEntry& entry);
// Draws the platform's picture when it is a BMP, and then tells the platform.
Status ShowPlatformBootImage(const BootFlowEntry& entry);

}  // namespace boot
