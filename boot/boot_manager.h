// The boot manager as the engine sees it.
#pragma once

#include "engine/boot_manager.h"

namespace boot {

// For the driver's entry to attach.
engine::BootManager& BootManagerForEngine();

}  // namespace boot
