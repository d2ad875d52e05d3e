// The scrolling list of the setup pages. Keys move the focus from item to item, and the list follows it.
#pragma once

#include "gui/containers/focus_search.h"
#include "gui/containers/list_container.h"

namespace gui {

class CVerticalListContainer final : public CListContainer {
 public:
  static constexpr ClassRecord kClass{"CVerticalListContainer"};

  explicit CVerticalListContainer(CView& parent);

  // Scrolls until the item is seen whole; the focus stays where it is.
  void Reveal(const CView& view);

  bool OnKey(KeyAction action) override;
  void OnNotify(NotifyCode code) override;

 private:
  void Step(Heading heading);
  // Returns the view that should then have the focus.
  CView* ScrollToLimit(Heading heading);
  void PageDown();
  void PageUp();
  void ScrollPage(int distance);
  // The top of the list's own view, in the coordinates of the items.
  int WindowTop() const { return GetView().GetAbsY() - items().GetAbsY(); }
};

}  // namespace gui
