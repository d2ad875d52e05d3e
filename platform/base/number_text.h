// Numbers and buffers as digits, and back.
#pragma once

#include <cstdint>

#include "platform/base/bytes.h"
#include "platform/base/text.h"

inline namespace platform {

// The digits of `value` in a base from 2 to 16, in lower case.
Text ValueToString(uint64_t value, unsigned base);

// The parsers below read from the front of `text`, stop at the first character that does not belong, and leave the
// rest in `text`.

// A decimal number after optional blanks, tabs and a sign. Saturates at the limits of 32 bits; no digits give 0.
int32_t EngineStrToInt(TextView& text);

// One hexadecimal number of any length as little-endian bytes: "1A2" gives A2 01.
Bytes HexStringToBuffer(TextView& text);

// Text written as four hexadecimal digits a character: "00410042" gives "AB". A shorter last group is left unread.
Text HexToUcs2Buffer(TextView& text);

}  // namespace platform
