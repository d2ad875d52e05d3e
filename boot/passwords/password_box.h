// The box in which POST asks for a password, drawn on the text screen or by the driver that overrides our popups.
#pragma once

#include <array>
#include <memory>

#include "boot/text/text_screen.h"
#include "platform/base/text.h"
#include "platform/uefi/hii.h"

namespace boot {

// The texts are the driver's own strings.
size_t StringWidth(uefi::StringId id);

// Lives for one prompt, whatever the number of tries. Afterwards the screen's image is as before, but the console still
// shows the box.
class PasswordBox {
 public:
  static constexpr size_t kLongestPassword = 32;

  enum class Line { kAbove = -1, kInput = 0, kBelow = 1 };
  enum class Wait : bool { kNo, kForEnter };

  // Lets a hot key that was typed ahead count, and drops any other.
  PasswordBox();
  PasswordBox(const PasswordBox&) = delete;
  PasswordBox& operator=(const PasswordBox&) = delete;
  ~PasswordBox();

  // On an empty screen, with room for `width` cells of text.
  void DrawPasswordBox(uefi::StringId title, size_t width);

  // A message that is waited for is blanked again.
  void ShowPasswordMessage(size_t width, uefi::StringId message, Wait wait, Line line = Line::kInput);

  // The text is wiped by the next call and by the end of the prompt. kAborted for Escape.
  Result<TextView> ReadPassword(size_t max_length);

 private:
  Status ReadTypedPassword(size_t max_length);
  void DrawField(size_t length, size_t max_length) const;

  std::unique_ptr<ScreenBuffer> kept_screen_;
  size_t column_ = 0;  // Of the input line.
  size_t row_ = 0;
  std::array<char16_t, kLongestPassword + 1> typed_{};
};

}  // namespace boot
