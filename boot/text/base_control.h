// What every control of the text screen has: a place, colours, a look and an answer to keys.
#pragma once

#include "boot/text/text_drawing.h"
#include "platform/uefi/key_code.h"

namespace boot {

class BaseControl {
 public:
  BaseControl() = default;
  BaseControl(const BaseControl&) = delete;
  BaseControl& operator=(const BaseControl&) = delete;
  virtual ~BaseControl() = default;

  // Into the screen's image, marking the rows dirty.
  virtual void Draw() = 0;
  virtual void HandleAction(const uefi::KeyRecord& /*key*/) {}

  void SetPosition(size_t column, size_t row) { area_ = {column, row, area_.width, area_.height}; }
  void SetDimensions(size_t width, size_t height) { area_ = {area_.column, area_.row, width, height}; }
  void SetAttributes(TextAttribute attribute) { attribute_ = attribute; }

  const CellRect& area() const { return area_; }
  TextAttribute attribute() const { return attribute_; }

 protected:
  static constexpr TextAttribute kSelected = kWhiteOnBlack;
  // An attribute has the foreground in its low nibble and the background in its high one.
  static constexpr TextAttribute kBackgroundMask = 0xF0;

  TextAttribute WithForeground(TextAttribute foreground) const { return (attribute_ & kBackgroundMask) | foreground; }

 private:
  CellRect area_{};
  TextAttribute attribute_ = 0;
};

}  // namespace boot
