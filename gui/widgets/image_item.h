// A picture, with another over it while the pointer is there; and the same with a short text on it, as a badge.
#pragma once

#include "gui/widgets/item_widget.h"

namespace gui {

class CImageItem : public CItemWidget {
 public:
  explicit CImageItem(CView& parent);

  CView& GetChildHost() override { return base_; }
  void UpdateStateColours() override;

 protected:
  void ArrangeParts() override;

 private:
  CView& base_;
  CView& overlay_;
};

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
