// The base of layouts that place the children in the order in which they came. Raising one, to draw its popup above the
// others, therefore does not move it.
#pragma once

#include <span>
#include <vector>

#include "gui/render/layout_manager.h"

namespace gui {

class OrderedLayout : public LayoutManager {
 public:
  void ApplyOrder(CView& view) override;

  std::span<CView* const> items() const { return items_; }

 protected:
  void NoteChild(CView& child) override { items_.push_back(&child); }
  void RemoveItem(CView& /*view*/, CView& item) override { std::erase(items_, &item); }

 private:
  std::vector<CView*> items_;
};

}  // namespace gui
