// The key-code protocol, over the console's extended text input and the on-screen keyboard.
#pragma once

#include "platform/base/status.h"

namespace board {

// On the console-input handle.
Status InstallKeyCodes();

}  // namespace board
