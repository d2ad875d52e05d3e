// A layout manager places the children of the view that owns it; see CView::SetLayout().
#pragma once

namespace gui {

class CView;

class LayoutManager {
 public:
  LayoutManager() = default;
  LayoutManager(const LayoutManager&) = delete;
  LayoutManager& operator=(const LayoutManager&) = delete;
  virtual ~LayoutManager() = default;

  // Undoes what raising and lowering did to the order of the children of `view`.
  virtual void ApplyOrder(CView& /*view*/) {}

 protected:
  friend class CView;

  // Only CView::Relayout() calls this, so that moving a child from here does not start another arrangement.
  virtual void Arrange(CView& view) = 0;

  // For every child, item or not, as soon as it is in the tree: its component may not exist yet.
  virtual void NoteChild(CView& /*child*/) {}

  // `item` is a child of `view` during both calls. An arrangement follows each.
  virtual void AddItem(CView& /*view*/, CView& /*item*/) {}
  virtual void RemoveItem(CView& /*view*/, CView& /*item*/) {}
};

}  // namespace gui
