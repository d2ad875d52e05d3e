// The board's flash driver. It is resident, where it judges BIOS files, and each BIOS file carries the copy that writes
// that file.
#pragma once

#include "platform/base/status.h"

namespace board {

Status StartFlash();

}  // namespace board
