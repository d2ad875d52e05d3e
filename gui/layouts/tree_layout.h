// Stacks the header and the visible children of a tree node, indented by the room for the node's icon.
#pragma once

#include "gui/core/events.h"
#include "gui/layouts/ordered_layout.h"

namespace gui {

class CTreeLayout final : public OrderedLayout {
 public:
  static constexpr int kIndent = 20;

  // The view's Relayout() applies a change.
  Position margin;
  int row_gap = 0;

  // Of the last arrangement, with the margin above and below.
  int GetContentHeight() const { return content_height_; }

 private:
  void Arrange(CView& view) override;

  int content_height_ = 0;
};

}  // namespace gui
