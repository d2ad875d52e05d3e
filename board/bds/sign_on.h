// What the board says about itself on the text POST screen.
#pragma once

#include <span>

#include "board/bds/bootable_devices.h"
#include "platform/uefi/post_screen_service.h"

namespace board {

void ShowSignOn(const uefi::PostScreenService& screen, std::span<const BootableDevice> devices);

}  // namespace board
