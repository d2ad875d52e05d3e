// The simulated text console, and the console control that switches between it and graphics.
#pragma once

#include <optional>
#include <vector>

#include "platform/uefi/console_control.h"
#include "platform/uefi/simple_text_output.h"
#include "tests/sim/binding.h"
#include "tests/sim/support.h"

namespace sim {

// Has the modes 80 x 25 (0), 100 x 31 (2) and 128 x 40 (3), unless told otherwise. Text leaves no pixels on the
// Screen.
class Console {
 public:
  // A mode of no rows is one that QueryMode refuses.
  struct Grid {
    size_t columns;
    size_t rows;
  };

  struct Position {
    size_t column;
    size_t row;

    bool operator==(const Position&) const = default;
  };

  Console();

  // Texts are UTF-8, so that a failed expectation prints them. Rows lose their trailing blanks.
  std::string Row(size_t row) const;
  std::string Contents() const;
  std::optional<Position> Find(TextView text) const;
  bool Shows(TextView text) const { return Find(text).has_value(); }
  uint8_t AttributeAt(Position position) const { return attributes_.at(position.row).at(position.column); }
  const uefi::SimpleTextOutputProtocol::Mode& mode() const { return mode_; }

  uefi::SimpleTextOutputProtocol* protocol() { return &protocol_; }
  uefi::ConsoleControlProtocol* control() { return &control_; }

  // The modes of another display, in mode order; the console is reset to the first.
  void SetModes(std::vector<Grid> modes);

  Text transcript;  // All that was ever written, even if it has been cleared away since.
  uefi::ScreenMode screen_mode = uefi::ScreenMode::kText;
  std::optional<Text> lock_password;  // Set once the keyboard has been locked.

 private:
  Status Reset(bool extended_verification);
  Status OutputString(const char16_t* text);
  Status QueryMode(size_t mode, size_t* columns, size_t* rows);
  Status SetMode(size_t mode);
  Status SetAttribute(size_t attribute);
  Status ClearScreen();
  Status SetCursorPosition(size_t column, size_t row);
  Status EnableCursor(bool visible);

  Status GetScreenMode(uefi::ScreenMode* mode, bool* has_graphics, bool* input_locked);
  Status SetScreenMode(uefi::ScreenMode mode);
  Status LockInput(const char16_t* password);

  void Put(char16_t character);
  void LineFeed();

  Interface<uefi::SimpleTextOutputProtocol> protocol_{this};
  Interface<uefi::ConsoleControlProtocol> control_{this};
  uefi::SimpleTextOutputProtocol::Mode mode_{};
  // UEFI reserves mode 1 for 80 x 50, which this console lacks.
  std::vector<Grid> modes_ = {{80, 25}, {0, 0}, {100, 31}, {128, 40}};
  size_t columns_ = 0;
  std::vector<Text> rows_;
  std::vector<std::vector<uint8_t>> attributes_;
};

}  // namespace sim
