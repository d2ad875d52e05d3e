// Plain text: a prompt, a help text, a title. It can take its height or its width from the text.
#pragma once

#include "gui/widgets/item_widget.h"

namespace gui {

class CTextItem : public CItemWidget {
 public:
  explicit CTextItem(CView& parent);

  const Text& GetText() const;

  CView& GetChildHost() override;
  void UpdateStateColours() override;
  void OnClick(const PointerEvent& event) override;

 private:
  void ReadAttributes(const Layout& layout) override;
  void OnValueChanged() override;
  void ArrangeParts() override;
  void FitToText();

  CTextLabel& label_;
  int least_height_ = 0;  // Of an item that takes its height from a text which is not empty.
};

}  // namespace gui
