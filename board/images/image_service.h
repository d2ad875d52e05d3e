// The image-resource service. An image set is the firmware file named by its image source, made by tools/pack_art.py.
#pragma once

#include "platform/base/status.h"

namespace board {

Status StartImageService();

}  // namespace board
