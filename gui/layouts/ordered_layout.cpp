#include "gui/layouts/ordered_layout.h"

#include "gui/render/view.h"

namespace gui {

void OrderedLayout::ApplyOrder(CView& view) {
  view.ReorderChildren(items_);
  view.Relayout();
}

}  // namespace gui
