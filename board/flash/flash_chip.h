// The chip that holds the firmware's code: byte-wide NOR flash with the common command set, mapped just below 4 GiB.
// The variables are in a chip of their own, which an update leaves alone.
#pragma once

#include "platform/base/bytes.h"

namespace board::flash_chip {

inline constexpr size_t kSize = 0x37'C000;
inline constexpr size_t kBlockSize = 0x1000;
inline constexpr size_t kBlockCount = kSize / kBlockSize;

// The whole chip, as it reads while no command is under way.
ByteSpan Contents();

bool BlockHolds(size_t block, ByteSpan contents);

// Erases and programs the block, and reads it back.
Status WriteBlock(size_t block, ByteSpan contents);

}  // namespace board::flash_chip
