#include "engine/hii/color_escape.h"

#include <utility>

#include "platform/base/colour_escape.h"

namespace engine {

std::optional<ColorEscape> ParseColorEscape(TextView text) {
  constexpr size_t kLastEnd = 10;
  constexpr size_t kNumbersBeforeLast = 2;
  const auto found = text.starts_with(u'\x1B') ? LeadingColourEscape(text) : std::nullopt;
  if (!found || text[found->length - 1] != u'm' || found->length - 1 > kLastEnd) return std::nullopt;

  ColorEscape escape{.end = found->length - 1};
  size_t separators = 0;
  for (const char16_t character : found->parameters) {
    if (character != u';') {
      escape.last = static_cast<uint8_t>((escape.last == ColorEscape::kNone ? 0 : escape.last * 10) + character - u'0');
    } else if (++separators <= kNumbersBeforeLast) {
      (separators == 1 ? escape.first : escape.second) = std::exchange(escape.last, ColorEscape::kNone);
    }
  }
  return escape;
}

}  // namespace engine
