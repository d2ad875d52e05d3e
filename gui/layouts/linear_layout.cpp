#include "gui/layouts/linear_layout.h"

#include "gui/render/view.h"

namespace gui {

void CLinearLayout::Arrange(CView& view) {
  int next = start;
  for (CView& child : view.Children()) {
    if (!child.IsVisible() || child.HasNoParentRelayout()) continue;
    const Position place = vertical ? Position{child.GetX(), next} : Position{next, child.GetY()};
    if (place != child.GetPosition()) child.SetPosition(place);
    next += (vertical ? child.GetHeight() : child.GetWidth()) + spacing;
  }
}

}  // namespace gui
