// Finds the firmware update that the operating system has left in memory across a reset.
#pragma once

#include <optional>

#include "platform/base/bytes.h"

namespace frontend {

// The first BIOS image capsule, from its header to the end of the memory it was handed over in.
std::optional<ByteSpan> FindUpdateCapsule();

}  // namespace frontend
