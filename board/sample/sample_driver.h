// An example for whoever writes a driver with a page in setup: how to show a menu, a question, a text box and a
// progress box from a form's callback, and how to change a setting that setup has cached.
#pragma once

#include "platform/base/status.h"

namespace board {

Status StartSampleDriver();

}  // namespace board
