// A badge: a picture with a short text on it, such as the live voltage beside a setting. The text is the bound value.
#pragma once

#include "gui/widgets/image_item.h"

namespace gui {

class CTextBox final : public CImageItem {
 public:
  explicit CTextBox(CView& parent);

 private:
  void ReadAttributes(const Layout& layout) override;
  void OnValueChanged() override;
  void ArrangeParts() override;

  CTextLabel& label_;
  Position text_at_;
};

}  // namespace gui
