// What a widget needs to know beside its value: the limits of what may be typed, or the options to choose from.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "gui/widgets/value.h"
#include "platform/base/text.h"

namespace gui {

// In characters.
struct TextLimits {
  bool operator==(const TextLimits&) const = default;

  uint16_t minimum = 0;
  uint16_t maximum = 0;
};

// The bounds are read in the width and sign of the widget's value kind.
struct NumberLimits {
  bool operator==(const NumberLimits&) const = default;

  uint64_t minimum = 0;
  uint64_t maximum = 0;
  uint64_t step = 0;
  NumberDisplay display = NumberDisplay::kSignedDecimal;
};

struct Options {
  bool operator==(const Options&) const = default;

  std::vector<Text> entries;
  std::optional<Text> title = {};  // A drop-down shows it in place of the choice.
};

using WidgetData = std::variant<std::monostate, TextLimits, NumberLimits, Options>;

}  // namespace gui
