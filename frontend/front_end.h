// The road into and out of the graphical setup.
#pragma once

#include <cstdint>
#include <span>

#include "engine/front_end.h"

namespace frontend {

// For the driver's entry to attach.
engine::FrontEnd& FrontEndForEngine();

// The pictures of the advanced mode's frame and of its commonest rows, which the POST screen decodes while it waits.
std::span<const uint16_t> PicturesReadAhead();

// True from the moment that setup or the boot menu has the screen until it is left. Pages exist only meanwhile.
bool FrontEndActive();

}  // namespace frontend
