// Layouts whose items the user puts in order by dragging. Each item has a place in the order; the dragged one follows
// the pointer, and trades its place with each neighbour whose middle it passes.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "gui/core/tracker.h"
#include "gui/render/layout_manager.h"

namespace gui {

class DragOrderLayout : public LayoutManager {
 public:
  // Hidden items too.
  std::vector<CView*> GetOrder() const;
  // The item that was dragged comes to rest in its place, and the children of `view` take the new order.
  void Drop(CView& view);
  // Trades the places of two items, without dragging.
  void Swap(const CView& one, const CView& other);

 protected:
  struct Item {
    CView* view;
    Ref<CUpdateNode> listener;
    Position home = {};
  };

  std::span<Item> items() { return items_; }
  virtual bool IsVertical() const = 0;
  // Gives each visible item its home.
  virtual void FindHomes(CView& view) = 0;
  virtual Freedom FreedomOf(const CView& view, const CView& item) const = 0;

 private:
  void Arrange(CView& view) final;
  void AddItem(CView& view, CView& item) final;
  void RemoveItem(CView& view, CView& item) final;

  void FollowDrag(CView& view, const CView& dragged);
  bool SwapWithNeighbour(CView& view, const CView& dragged, int direction);

  std::vector<Item> items_;
};

// Rows from left to right. Items trade places within their row.
class CDragLayout final : public DragOrderLayout {
 public:
  Position start;
  Position spacing;

 private:
  bool IsVertical() const override { return false; }
  void FindHomes(CView& view) override;
  Freedom FreedomOf(const CView& view, const CView& item) const override;
};

// One line, for scrolling. It makes its view as long as the line.
class CScrollDragLayout final : public DragOrderLayout {
 public:
  bool vertical = true;
  int start = 0;
  int spacing = 0;

 private:
  bool IsVertical() const override { return vertical; }
  void FindHomes(CView& view) override;
  Freedom FreedomOf(const CView& view, const CView& item) const override;
};

}  // namespace gui
