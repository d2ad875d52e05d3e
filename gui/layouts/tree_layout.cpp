#include "gui/layouts/tree_layout.h"

#include "gui/render/view.h"

namespace gui {

void CTreeLayout::Arrange(CView&) {
  Position next{margin.x + kIndent, margin.y};
  int bottom = margin.y;
  for (CView* item : items()) {
    if (!item->IsVisible()) continue;
    if (item->GetPosition() != next) item->SetPosition(next);
    bottom = next.y + item->GetHeight();
    next.y = bottom + row_gap;
  }
  content_height_ = bottom == margin.y ? 0 : bottom + margin.y;
}

}  // namespace gui
