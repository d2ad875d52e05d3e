// The base of layouts that remember the order in which their items came.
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
  void AddItem(CView& /*view*/, CView& item) override { items_.push_back(&item); }
  void RemoveItem(CView& /*view*/, CView& item) override { std::erase(items_, &item); }

 private:
  std::vector<CView*> items_;
};

}  // namespace gui
