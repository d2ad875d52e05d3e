// The syntax of HII configuration strings: "GUID=...&NAME=...&PATH=...&OFFSET=0&WIDTH=2&VALUE=0201".
#pragma once

#include "platform/uefi/types.h"
#include "tests/sim/support.h"

namespace sim {

struct ConfigHeader {
  static Result<ConfigHeader> Parse(TextView text);
  Text ToText() const;

  Guid guid;
  Text name;
  Bytes path;
};

// Two lower-case digits for each byte, the last byte first, as numbers and values are written.
Text HexNumber(ByteSpan little_endian);
Result<Bytes> ParseHexNumber(TextView digits);

// "&OFFSET=...&WIDTH=...", and the same with "&VALUE=...".
Text BlockRequest(size_t offset, size_t width);
Text BlockValue(size_t offset, ByteSpan value);

// What follows the header, from its first "&"; empty when the text is only a header.
TextView ElementsOf(TextView text);

// Whether one of a request's elements includes these bytes.
bool Covers(TextView elements, size_t offset, size_t width);

// Both leave `progress` at the end of the text, or at the element that they refused.
Result<Text> BlockToConfig(TextView request, ByteSpan block, const char16_t** progress);
// Writes what fits, and returns the size that the block needs.
Result<size_t> ConfigToBlock(TextView configuration, std::span<std::byte> block, const char16_t** progress);

}  // namespace sim
