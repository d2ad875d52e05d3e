// What the vertical and the horizontal list share: items stacked in a view that scrolls behind the content view.
#pragma once

#include "gui/containers/scroll_bar.h"
#include "gui/layouts/linear_layout.h"
#include "gui/widgets/widget.h"

namespace gui {

class CListContainer : public CWidget {
 public:
  CView& GetChildHost() override { return items_; }

  void ApplyAttributes(const Layout& layout) override;
  void LayoutWidth() override;
  void LayoutHeight() override;

 protected:
  CListContainer(CView& parent, Orientation orientation);

  CView& items() const { return items_; }
  // As designed, not yet scaled.
  int spacing() const { return spacing_; }

  // Glides until that edge of `view` lies `margin` inside the same edge of the viewport.
  void ScrollTo(const CView& view, Edge edge, int margin);
  // The same, but only if that edge is cut off.
  void ScrollIfCutOff(const CView& view, Edge edge, int margin);
  bool IsCutOff(const CView& view, Edge edge) const;
  void StopScrolling();

 private:
  Orientation orientation_;
  CScrollBar& scroll_bar_;
  CView& items_;
  CLinearLayout& layout_;
  int spacing_ = 0;
};

}  // namespace gui
