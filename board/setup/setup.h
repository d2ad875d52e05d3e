// The driver that publishes the board's forms. They are declared in forms/, one module a tab.
#pragma once

#include "platform/base/status.h"

namespace board {

// Also creates the setup variables that are missing, so it runs before every driver that reads one.
Status StartSetup();

}  // namespace board
