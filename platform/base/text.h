// UTF-16 text, the form in which UEFI keeps every string, and its conversions.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/bytes.h"

inline namespace platform {

using Text = std::u16string;
using TextView = std::u16string_view;

// ASCII to UTF-16 and back; what ASCII cannot hold becomes '?'.
Text Widen(std::string_view ascii);
std::string Narrow(TextView text);

// A string from the protocol edge, where null means empty.
inline TextView TextOrEmpty(const char16_t* text) { return text != nullptr ? TextView(text) : TextView(); }

// The text in a run of bytes at any alignment, up to a terminator or the last whole unit.
Text TextFromBytes(ByteSpan bytes);

// The bytes of a text, without a terminator.
inline ByteSpan TextBytes(TextView text) { return std::as_bytes(std::span(text)); }
inline ByteSpan AsciiBytes(std::string_view text) { return std::as_bytes(std::span(text)); }
inline std::string_view AsciiView(ByteSpan bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Copies as much as fits before a terminator, which is always written; returns the count of characters copied.
size_t CopyTerminated(std::span<char16_t> buffer, TextView text);

// Zeroes the whole buffer of a secret, also what lies beyond its present length, and empties it.
void WipeText(Text& secret);

template <typename Char>
constexpr bool IsAsciiDigit(Char c) {
  return c >= '0' && c <= '9';
}
template <typename Char>
constexpr Char ToUpperAscii(Char c) {
  return c >= 'a' && c <= 'z' ? static_cast<Char>(c - 'a' + 'A') : c;
}
Text UpperCaseAscii(TextView text);

// Only the case of ASCII letters is ignored.
bool EqualIgnoringCase(TextView a, TextView b);
bool EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform
