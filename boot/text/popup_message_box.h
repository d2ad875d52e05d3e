// A message with a row of buttons, with a progress bar, or with neither.
#pragma once

#include <vector>

#include "boot/text/popup_frame.h"
#include "boot/text/text_block.h"
#include "platform/uefi/post_screen_service.h"

namespace boot {

struct MessageBoxDesc {
  TextView title;
  TextView text;
  uefi::MessageBoxType type = uefi::MessageBoxType::kNoButtons;  // Its high nibble is a TextAlignment.
  uint32_t style = 0;                                            // Selects the colours.
  TextView footer;                                               // Only for a box without buttons.
  std::vector<Text> custom_buttons;
};

class PopupMessageBox final : public PopupFrame {
 public:
  explicit PopupMessageBox(const MessageBoxDesc& desc);

  // The box keeps its size.
  void SetText(TextView text) { message_.SetText(text); }
  void SetPercent(size_t percent) { percent_ = std::min<size_t>(percent, 100); }

  void Draw() override;
  void HandleAction(const uefi::KeyRecord& key) override;

  // The position of the button, once one is chosen. Escape counts as the second, whatever the buttons are.
  std::optional<uint8_t> result() const { return result_; }

 private:
  size_t ChooseWidth(TextView text) const;
  size_t ButtonColumn(size_t button) const;
  void DrawButtons(size_t row) const;
  void DrawProgressBar(size_t row) const;

  uefi::MessageBoxType type_;
  TextBlock message_;
  Text footer_;
  std::vector<Text> buttons_;
  uint8_t selected_ = 0;
  size_t percent_ = 0;
  std::optional<uint8_t> result_;
};

// Returns the box's result.
uint8_t ShowTextMessageBox(const MessageBoxDesc& desc);

}  // namespace boot
