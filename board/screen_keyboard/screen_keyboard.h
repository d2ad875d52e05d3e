// The input-panel service: a keyboard on the screen, so that setup can be worked with a pointer alone.
#pragma once

#include "platform/base/status.h"

namespace board {

Status StartScreenKeyboard();

}  // namespace board
