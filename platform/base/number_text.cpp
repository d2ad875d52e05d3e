#include "platform/base/number_text.h"

#include <algorithm>
#include <limits>

#include "platform/base/hex.h"

inline namespace platform {
namespace {

size_t CountHexDigits(TextView text) {
  return std::find_if_not(text.begin(), text.end(), [](char16_t c) { return HexDigitValue(c).has_value(); }) -
         text.begin();
}

}  // namespace

Text ValueToString(uint64_t value, unsigned base) {
  constexpr TextView kDigits = u"0123456789abcdef";
  Text digits;
  do {
    digits.push_back(kDigits[value % base]);
    value /= base;
  } while (value != 0);
  std::reverse(digits.begin(), digits.end());
  return digits;
}

int32_t EngineStrToInt(TextView& text) {
  text.remove_prefix(std::min(text.find_first_not_of(u" \t"), text.size()));
  const bool negative = text.starts_with(u'-');
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);

  const int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + (negative ? 1 : 0);
  int64_t magnitude = 0;
  for (; !text.empty() && IsAsciiDigit(text.front()); text.remove_prefix(1)) {
    magnitude = std::min(magnitude * 10 + (text.front() - u'0'), limit);
  }
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

Bytes HexStringToBuffer(TextView& text) {
  const size_t digits = CountHexDigits(text);
  Bytes bytes((digits + 1) / 2);
  for (size_t nibble = 0; nibble < digits; ++nibble) {
    bytes[nibble / 2] |= std::byte{*HexDigitValue(text[digits - 1 - nibble])} << (nibble % 2 * 4);
  }
  text.remove_prefix(digits);
  return bytes;
}

Text HexToUcs2Buffer(TextView& text) {
  constexpr size_t kDigitsPerCharacter = 4;
  Text decoded(CountHexDigits(text) / kDigitsPerCharacter, u'\0');
  for (char16_t& character : decoded) {
    for (const char16_t digit : text.substr(0, kDigitsPerCharacter)) {
      character = static_cast<char16_t>(character << 4 | *HexDigitValue(digit));
    }
    text.remove_prefix(kDigitsPerCharacter);
  }
  return decoded;
}

}  // namespace platform
