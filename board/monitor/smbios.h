// What the machine's SMBIOS table says about its processor and its memory.
#pragma once

#include <string>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/guid.h"

namespace board {

// The configuration tables of the two kinds of entry point.
inline constexpr Guid kSmbiosGuid = "EB9D2D31-2D88-11D3-9A16-0090273FC14D"_guid;
inline constexpr Guid kSmbios3Guid = "F2FD1544-9794-4A2C-992E-E5BBCF20E394"_guid;

// 0 stands for what is not known.
struct SmbiosFacts {
  struct MemoryDevice {
    std::string maker;
    uint32_t megabytes = 0;  // Also 0 in an empty slot.
    uint32_t mhz = 0;
  };

  uint32_t processor_mhz = 0;
  std::vector<MemoryDevice> memory;
};

// Empty when there is no table.
ByteSpan FindSmbiosStructures();

// Stops at the first structure that is cut short.
SmbiosFacts ParseSmbios(ByteSpan structures);

}  // namespace board
