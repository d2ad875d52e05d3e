// Brings one row of the console from what it shows to what it should show, with as few console calls as pay off.
#pragma once

#include <optional>
#include <span>

#include "boot/text/text_screen.h"
#include "platform/uefi/simple_text_output.h"

namespace boot {

// Lives for one flush, during which it knows the console's attribute and cursor.
class ConsoleWriter {
 public:
  using Row = std::span<const ScreenCell>;

  explicit ConsoleWriter(uefi::SimpleTextOutputProtocol& console) : console_(console) {}

  void UpdateRow(size_t row, Row wanted, Row shown);

 private:
  struct Position {
    size_t column;
    size_t row;

    bool operator==(const Position&) const = default;
  };

  void Write(Position start, Row cells);

  uefi::SimpleTextOutputProtocol& console_;
  std::optional<TextAttribute> attribute_;
  std::optional<Position> cursor_;
};

}  // namespace boot
