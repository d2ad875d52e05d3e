// The text formatter behind log lines and the texts that users see.
//
// A conversion is %[0][width or *][l]type:
//   s, S, a  a string, UTF-16 or ASCII       c     a character
//   d, i     a decimal number                x, X  a hexadecimal number
//   g, G     a GUID                          r     a status
// Numbers are taken as 32 bits unless 'l' is given, and only numbers are padded. Any other type letter is printed as it
// stands and takes no argument. Formats come from string packages, so arguments carry their type: a conversion whose
// argument is missing or of another kind prints nothing.
#pragma once

#include <array>
#include <span>
#include <type_traits>

#include "platform/base/guid.h"
#include "platform/base/status.h"
#include "platform/base/text.h"

inline namespace platform {

// Borrows its argument for the length of one call.
struct FormatArgument {
  enum class Kind : uint8_t { kNumber, kText, kAscii, kGuid };

  template <typename T>
    requires(std::is_integral_v<T> || std::is_enum_v<T>)
  FormatArgument(T value) : number(static_cast<uint64_t>(value)) {}
  FormatArgument(TextView value) : kind(Kind::kText), data(value.data()), number(value.size()) {}
  FormatArgument(const Text& value) : FormatArgument(TextView(value)) {}
  FormatArgument(const char16_t* value) : FormatArgument(TextOrEmpty(value)) {}
  FormatArgument(std::string_view value) : kind(Kind::kAscii), data(value.data()), number(value.size()) {}
  FormatArgument(const std::string& value) : FormatArgument(std::string_view(value)) {}
  FormatArgument(const char* value) : FormatArgument(std::string_view(value != nullptr ? value : "")) {}
  FormatArgument(const Guid& value) : kind(Kind::kGuid), data(&value) {}

  Kind kind = Kind::kNumber;
  const void* data = nullptr;
  uint64_t number = 0;  // The value of a number; the length of a string.
};

Text EngineVSPrint(TextView format, std::span<const FormatArgument> arguments);

template <typename... Arguments>
Text Format(TextView format, const Arguments&... arguments) {
  return EngineVSPrint(format, std::array<FormatArgument, sizeof...(Arguments)>{FormatArgument(arguments)...});
}

// Formats into a fixed buffer, cutting what does not fit before the terminator; returns the characters written.
template <typename... Arguments>
size_t EngineSPrint(std::span<char16_t> buffer, TextView format, const Arguments&... arguments) {
  return CopyTerminated(buffer, Format(format, arguments...));
}

}  // namespace platform
