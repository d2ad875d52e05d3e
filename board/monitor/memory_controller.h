// A model of the memory controller's timing registers, and the platform bytes that tell setup which kind it is.
#pragma once

#include "platform/base/status.h"

namespace board {

Status PublishMemoryController();

}  // namespace board
