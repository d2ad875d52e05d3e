/*
 * Keeps the user's order in items_ and derives a home for each visible item from it. Arrange moves
 * the items to their homes, except one being dragged. Moves of that one reach FollowDrag through
 * the listener, which trades entries of items_ and lays the view out again. Drop then carries the
 * order over to the view's children. The derived classes supply the homes and the range in which
 * an item may be dragged.
 */
#include "gui/layouts/drag_layout.h"

#include <algorithm>

#include "gui/widgets/widget.h"

namespace gui {
namespace {

bool IsBeingDragged(const CView& item) {
  const CWidget* widget = WidgetOf(&item);
  return widget && widget->IsBeingDragged();
}

}  // namespace

std::vector<CView*> DragOrderLayout::GetOrder() const {
  std::vector<CView*> order;
  for (const Item& item : items_) order.push_back(item.view);
  return order;
}

void DragOrderLayout::AddItem(CView& view, CView& item) {
  item.SetPointerResponsive(true);
  item.SetNoParentRelayout(true);
  if (CWidget* widget = WidgetOf(&item)) widget->drag_behaviour().move = true;

  auto listener = MakeRef<CUpdateNode>(item, [this, &view, &item] {
    // Arrange changes positions as well; the test for dragging keeps those changes from reordering
    // anything.
    if (item.GetParent() == &view && IsBeingDragged(item)) FollowDrag(view, item);
  });
  item.AddListener(listener, kXChanged | kYChanged);
  items_.push_back({&item, std::move(listener)});
}

void DragOrderLayout::RemoveItem(CView&, CView& item) {
  const auto entry = std::ranges::find(items_, &item, &Item::view);
  if (entry == items_.end()) return;
  item.RemoveListener(*entry->listener);
  items_.erase(entry);
  item.SetNoParentRelayout(false);
  if (CWidget* widget = WidgetOf(&item)) {
    widget->drag_behaviour().move = false;
    widget->move_tracker().freedom() = {};
  }
}

void DragOrderLayout::Arrange(CView& view) {
  // Must come before FreedomOf: CScrollDragLayout sets the length of the view here, and its limits
  // are computed from that.
  FindHomes(view);
  for (const Item& item : items_) {
    if (CWidget* widget = WidgetOf(item.view)) widget->move_tracker().freedom() = FreedomOf(view, *item.view);
    if (item.view->IsVisible() && !IsBeingDragged(*item.view)) item.view->SetPosition(item.home);
  }
}

void DragOrderLayout::FollowDrag(CView& view, const CView& dragged) {
  // One quick move may pass several neighbours, but all in one direction.
  for (const int direction : {1, -1}) {
    if (!SwapWithNeighbour(view, dragged, direction)) continue;
    // Ends because each trade brings the item nearer to one end of items_. The view is laid out
    // once, after the last trade.
    while (SwapWithNeighbour(view, dragged, direction)) {
    }
    view.Relayout();
    return;
  }
}

// Hidden items are passed over and keep their index. For two items of length 100 with homes at 0
// and 110, the first trades once it reaches 60: it is then at least 50 from home, and its far edge
// is at 160, the neighbour's middle.
bool DragOrderLayout::SwapWithNeighbour(CView& view, const CView& dragged, int direction) {
  const auto count = std::ssize(items_);
  const auto own = std::ranges::find(items_, &dragged, &Item::view) - items_.begin();
  auto other = own + direction;
  while (other >= 0 && other < count && !items_[other].view->IsVisible()) other += direction;
  if (own == count || other < 0 || other >= count) return false;

  const bool vertical = IsVertical();
  const auto along = [vertical](Position position) { return vertical ? position.y : position.x; };
  const auto length = [vertical](const CView& item) { return vertical ? item.GetHeight() : item.GetWidth(); };
  const Item& neighbour = items_[other];
  // The neighbour in the next row starts further left, and the one in the previous row further
  // right, so this fails across rows.
  const bool in_line = (along(neighbour.home) - along(items_[own].home)) * direction > 0;

  const int at = along(dragged.GetPosition());
  const int middle = along(neighbour.home) + length(*neighbour.view) / 2;
  const bool left_home = (at - along(items_[own].home)) * direction >= length(dragged) / 2;
  const bool passed = direction > 0 ? at + length(dragged) >= middle : at <= middle;
  if (!in_line || !left_home || !passed) return false;

  std::swap(items_[own], items_[other]);
  // The swap carried the old homes along, and the next comparison needs those of the new order.
  FindHomes(view);
  return true;
}

void DragOrderLayout::Drop(CView& view) {
  // The press raised the item. Its last move may have come too late for the listener.
  if (const CView* dropped = view.GetLastChild()) FollowDrag(view, *dropped);
  // Only after FollowDrag, which finds the dropped item as the last child. Dragging must be over
  // by now, or Arrange leaves the item where it is.
  view.ReorderChildren(GetOrder());
  view.Relayout();
}

// Both must be items of this layout. Nothing moves until the next Arrange.
void DragOrderLayout::Swap(const CView& one, const CView& other) {
  std::iter_swap(std::ranges::find(items_, &one, &Item::view), std::ranges::find(items_, &other, &Item::view));
}

void CDragLayout::FindHomes(CView& view) {
  Position next = start;
  int row_height = 0;
  for (Item& item : items()) {
    if (!item.view->IsVisible()) continue;
    const int advance = item.view->GetWidth() + spacing.x;
    // The spacing after an item counts as well: with start 10, spacing 10 and a view 335 wide, a
    // third item of 100 would end at 330 but still wraps, as 230 + 110 is 340. The first item of a
    // row never wraps, however wide it is.
    if (next.x + advance > view.GetWidth() && next.x > start.x) {
      next = {start.x, next.y + std::exchange(row_height, 0) + spacing.y};
    }
    item.home = next;
    next.x += advance;
    row_height = std::max(row_height, item.view->GetHeight());
  }
}

Freedom CDragLayout::FreedomOf(const CView& view, const CView& item) const {
  return {.x = {start.x, view.GetWidth() - start.x - item.GetWidth()},
          .y = {start.y, view.GetHeight() - start.y - item.GetHeight()}};
}

void CScrollDragLayout::FindHomes(CView& view) {
  int next = start;
  int length = 0;
  for (Item& item : items()) {
    if (!item.view->IsVisible()) continue;
    item.home = vertical ? Position{item.view->GetX(), next} : Position{next, item.view->GetY()};
    const int end = next + (vertical ? item.view->GetHeight() : item.view->GetWidth());
    // The start margin is repeated at the far end: with start 5 and spacing 10, two items of 40
    // end at 95 and make the view 100 long. Without visible items the length is 0.
    length = end + start;
    next = end + spacing;
  }
  if (vertical) {
    view.SetHeight(length);
  } else {
    view.SetWidth(length);
  }
}

Freedom CScrollDragLayout::FreedomOf(const CView& view, const CView& item) const {
  if (vertical) return {.axes = Axes::kVertical, .y = {start, view.GetHeight() - start - item.GetHeight()}};
  return {.axes = Axes::kHorizontal, .x = {start, view.GetWidth() - start - item.GetWidth()}};
}

}  // namespace gui
