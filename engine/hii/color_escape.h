// The colour escapes that the texts of forms and popups may carry: ESC "[" first ";" second ";" last "m", with the ANSI
// colour codes. What the numbers do to the attribute is up to whoever draws.
#pragma once

#include <optional>

#include "platform/base/text.h"

namespace engine {

// With fewer numbers, the final one is `last`.
struct ColorEscape {
  static constexpr uint8_t kNone = 0xFF;

  uint8_t first = kNone;
  uint8_t second = kNone;
  uint8_t last = kNone;
  size_t end = 0;  // The position of the "m".
};

// Nothing unless the text begins with one that an "m" closes in time.
std::optional<ColorEscape> ParseColorEscape(TextView text);

}  // namespace engine
