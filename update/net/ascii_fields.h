// Lines and numbers in the ASCII texts that a server sends.
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/base/text.h"

namespace update {

// Takes what stands before the first `separator`, or all, and drops the separator too.
constexpr std::string_view TakeUntil(std::string_view& text, char separator) {
  const std::string_view field = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(field.size() + 1, text.size()));
  return field;
}

// Takes a line that ends in LF or CR LF, and gives it without its end.
constexpr std::string_view TakeLine(std::string_view& text) {
  std::string_view line = TakeUntil(text, '\n');
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

// The decimal digits at the front of `text`, after any blanks and tabs. Nothing without digits or with too many.
constexpr std::optional<uint64_t> LeadingDecimal(std::string_view text) {
  constexpr size_t kMostDigits = 19;
  text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
  const std::string_view digits = text.substr(0, text.find_first_not_of("0123456789"));
  if (digits.empty() || digits.size() > kMostDigits) return std::nullopt;
  uint64_t value = 0;
  for (const char digit : digits) value = value * 10 + (digit - '0');
  return value;
}

}  // namespace update
