// Stacks the visible children that are not pinned in a column or a row. Their other coordinate is left alone.
#pragma once

#include "gui/layouts/ordered_layout.h"

namespace gui {

class CLinearLayout final : public OrderedLayout {
 public:
  // The view's Relayout() applies a change.
  bool vertical = true;
  int start = 0;
  int spacing = 0;

 private:
  void Arrange(CView& view) override;
};

}  // namespace gui
