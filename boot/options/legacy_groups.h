// The format of "LegacyDevOrder", which orders the devices of each legacy boot option, and of "DisabledDevs". All
// readers go through these parsers, since the entries index the BBS table.
#pragma once

#include <vector>

#include "platform/base/byte_writer.h"
#include "platform/uefi/device_path.h"

namespace boot {

inline constexpr TextView kLegacyDevOrderName = u"LegacyDevOrder";
inline constexpr Guid kLegacyDevOrderGuid = "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid;
inline constexpr TextView kDisabledDevsName = u"DisabledDevs";  // Under kBootManagerVariableGuid.

// An entry has a BBS index in its low byte; its high byte is set for a disabled device.
inline constexpr uint16_t kDisabledDeviceBits = 0xFF00;
constexpr uint8_t BbsIndexOf(uint16_t entry) { return static_cast<uint8_t>(entry); }
constexpr bool IsDisabledEntry(uint16_t entry) { return (entry & kDisabledDeviceBits) != 0; }

// The type and the length, which come before the entries.
inline constexpr size_t kLegacyGroupHeaderSize = sizeof(uint32_t) + sizeof(uint16_t);

struct LegacyGroup {
  uint32_t type = 0;
  std::vector<uint16_t> entries;
};

// In the variable cache a disabled entry is a placeholder, which is no index.
inline constexpr size_t kUncheckedIndices = SIZE_MAX;

// Both fail for a length that is odd, zero or past the end, and for an index that is not below `bbs_count`.
Result<LegacyGroup> ParseLegacyGroup(ByteSpan variable, size_t offset, size_t bbs_count);
Result<std::vector<LegacyGroup>> ParseLegacyDevOrder(ByteSpan variable, size_t bbs_count);

void WriteLegacyGroup(ByteWriter& variable, const LegacyGroup& group);

// The paths before the first malformed one.
std::vector<DevicePath> ParseDisabledDevs(ByteSpan variable);

}  // namespace boot
