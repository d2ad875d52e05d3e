// Finds the colour escapes that strings may carry: ESC "[", parameters separated by ";", and "m". Strings whose source
// could not hold an ESC spell it out as the four characters \x1b. What the parameters mean is up to whoever draws.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

inline namespace platform {

struct ColourEscape {
  size_t length;  // An escape that no "m" closes runs to the end of the text.
  std::u16string_view parameters;
};

// The escape that `text` begins with.
std::optional<ColourEscape> LeadingColourEscape(std::u16string_view text);

std::u16string StripColorEscapes(std::u16string_view text);

}  // namespace platform
