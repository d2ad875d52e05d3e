// A small white box of text that pages show beside the pointer. They place, show and hide its view themselves.
#pragma once

#include "gui/render/component.h"
#include "platform/base/text.h"

namespace gui {

class CTextLabel;

class CTooltip final : public CComponent {
 public:
  explicit CTooltip(CView& parent);

  // The text wraps at the width of the box, whose height follows.
  void SetTooltipText(TextView text);

  bool IsBlank() const override { return true; }
  void LayoutWidth() override;

 private:
  CTextLabel& label_;
};

}  // namespace gui
