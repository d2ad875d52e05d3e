// The pointer-device protocol, over the USB tablet and USB mice.
#pragma once

#include "platform/base/status.h"

namespace board {

Status StartPointer();

}  // namespace board
