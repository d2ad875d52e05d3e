#include "gui/layouts/linear_layout.h"

#include "gui/render/view.h"

namespace gui {

void CLinearLayout::Arrange(CView&) {
  int next = start;
  for (CView* item : items()) {
    if (!item->IsVisible() || item->HasNoParentRelayout()) continue;
    const int position = vertical ? item->GetY() : item->GetX();
    const int length = vertical ? item->GetHeight() : item->GetWidth();
    // A page makes all its rows and then sizes them one by one. Those without a size are not pushed along each time.
    if (position > next || (position < next && length > 0)) vertical ? item->SetY(next) : item->SetX(next);
    next += length + spacing;
  }
}

}  // namespace gui
