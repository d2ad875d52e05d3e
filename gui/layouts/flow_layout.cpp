/*
 * Places items one after another in rows, around those that are fixed and those already placed.
 * Arrange collects the rectangles to avoid, FindPlace searches for the first free spot, and
 * MeasureContent gives the height that on_height_changed announces.
 */
#include "gui/layouts/flow_layout.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "gui/render/view.h"

namespace gui {
namespace {

// When the flow runs from right to left.
constexpr int kRightMargin = 10;
constexpr int kLeftwardSpacing = 15;

gfx::IntRect RectAt(Position corner, const CView& view) {
  return gfx::IntRect::FromXywh(corner.x, corner.y, view.GetWidth(), view.GetHeight());
}

}  // namespace

void CFlowLayout::Arrange(CView& view) {
  std::vector<gfx::IntRect> obstacles;
  std::vector<CView*> flowing;
  for (CView* item : items()) {
    // All fixed items are collected before the first flowing one is placed, so their position in
    // the list does not matter.
    if (item->HasNoParentRelayout()) {
      obstacles.push_back(RectAt(item->GetPosition(), *item));
    } else {
      flowing.push_back(item);
    }
  }
  // The last item is placed first, at the right, which keeps the items in reading order.
  if (mode == FlowMode::kRightToLeft) std::reverse(flowing.begin(), flowing.end());

  for (CView* item : flowing) {
    const Position place = FindPlace(view, *item, obstacles);
    if (place != item->GetPosition()) item->SetPosition(place);
    obstacles.push_back(RectAt(place, *item));
  }
  const int height = MeasureContent();
  // The new height is stored before the call, so a callback that arranges again at the same height
  // is not called twice.
  if (std::exchange(content_height_, height) != height && on_height_changed) on_height_changed();
}

// Each step goes on along the row or down to a new one, so the search ends. With a negative spacing it might not.
Position CFlowLayout::FindPlace(const CView& view, const CView& item, std::span<const gfx::IntRect> obstacles) const {
  const bool leftward = mode == FlowMode::kRightToLeft;
  const int last_x = view.GetWidth() - item.GetWidth();
  Position place = leftward ? Position{last_x - kRightMargin, view.GetHeight() - item.GetHeight()} : margin;
  for (;;) {
    const auto obstacle = std::find_if(obstacles.begin(), obstacles.end(),
                                       [&](const gfx::IntRect& rect) { return rect.Intersects(RectAt(place, item)); });
    if (obstacle == obstacles.end()) return place;
    place.x = leftward ? obstacle->left - item.GetWidth() - kLeftwardSpacing : obstacle->right + std::max(spacing.x, 0);
    // In a view 300 wide, an item of 100 may start at 200 at most; an obstacle ending at 195 with
    // spacing 10 gives 205, so it goes below that obstacle.
    if (leftward ? place.x < 0 : place.x > last_x) place = {margin.x, obstacle->bottom + std::max(spacing.y, 0)};
  }
}

int CFlowLayout::MeasureContent() const {
  int top = items().empty() ? 0 : items().front()->GetY();
  int bottom = top;
  for (const CView* item : items()) {
    if (!item->IsVisible()) break;
    top = std::min(top, item->GetY());
    bottom = std::max(bottom, item->GetY() + item->GetHeight());
  }
  // Content from 10 to 90 with a margin of 10 measures 100; content without height gets no margins
  // either.
  return top == bottom ? 0 : bottom - top + 2 * margin.y;
}

}  // namespace gui
