// Word-wrapped text in a rectangle.
#pragma once

#include "boot/text/base_control.h"
#include "boot/text/text_layout.h"

namespace boot {

class TextBlock final : public BaseControl {
 public:
  TextBlock(TextView text, TextAlignment alignment) : text_(text), alignment_(alignment) {}

  void SetText(TextView text) { text_ = text; }

  // The rows that the whole text needs at a width.
  size_t GetControlHeight(size_t width) const { return WrapText(text_, width).size(); }

  void Draw() override;

 private:
  Text text_;
  TextAlignment alignment_;
};

}  // namespace boot
