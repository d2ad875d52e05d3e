#include "gui/layouts/linear_layout.h"

#include "gui/render/view.h"

namespace gui {

void CLinearLayout::Arrange(CView&) {
  int next = start;
  for (CView* item : items()) {
    if (!item->IsVisible() || item->HasNoParentRelayout()) continue;
    // Also an item without a size yet: left behind, it would lie across its neighbours once it has one. One already in
    // place is not told again, since a long list is arranged once for each row that is added.
    const int position = vertical ? item->GetY() : item->GetX();
    if (position != next) vertical ? item->SetY(next) : item->SetX(next);
    next += (vertical ? item->GetHeight() : item->GetWidth()) + spacing;
  }
}

}  // namespace gui
