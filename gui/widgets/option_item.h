// A line of text that can be picked: as a row of an option list, or standing on its own.
#pragma once

#include <functional>

#include "gui/widgets/text_item.h"

namespace gui {

using CWidgetAction = std::function<void()>;

// It is as wide as its parent, and as high as its text.
class COptionItemBase : public CTextItem {
 public:
  explicit COptionItemBase(CView& parent);

  void SetAction(CWidgetAction action) { action_ = std::move(action); }
  // The focused look, for a row whose list holds the real focus.
  void SetHighlighted(bool highlighted);

  void Activate() override;
  void OnClick(const PointerEvent& event) override;

 private:
  CWidgetAction action_;
};

class COptionItem final : public COptionItemBase {
 public:
  explicit COptionItem(CView& parent);

  bool OnKey(KeyAction action) override;
};

}  // namespace gui
