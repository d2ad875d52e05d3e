// Publishes the monitor's description of itself, which the platform's display driver reads but keeps to itself. With it
// the POST screen stays in the monitor's own mode, the one that the text console is laid out for.
#pragma once

#include "platform/base/status.h"

namespace board {

// Once the display is connected.
Status PublishEdid();

}  // namespace board
