#include "platform/base/colour_escape.h"

#include <algorithm>

inline namespace platform {

std::optional<ColourEscape> LeadingColourEscape(std::u16string_view text) {
  constexpr std::u16string_view kOpenings[] = {u"\x1B[", u"\\x1b["};
  for (const std::u16string_view opening : kOpenings) {
    if (!text.starts_with(opening)) continue;
    const std::u16string_view rest = text.substr(opening.size());
    const std::u16string_view parameters = rest.substr(0, rest.find(u'm'));
    return ColourEscape{std::min(opening.size() + parameters.size() + 1, text.size()), parameters};
  }
  return std::nullopt;
}

std::u16string StripColorEscapes(std::u16string_view text) {
  std::u16string stripped;
  while (!text.empty()) {
    const std::optional<ColourEscape> escape = LeadingColourEscape(text);
    if (!escape) stripped += text.front();
    text.remove_prefix(escape ? escape->length : 1);
  }
  return stripped;
}

}  // namespace platform
