#include "gui/layouts/flow_layout.h"

#include <algorithm>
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
  for (CView& child : view.Children()) {
    if (child.HasNoParentRelayout()) {
      obstacles.push_back(RectAt(child.GetPosition(), child));
    } else {
      flowing.push_back(&child);
    }
  }
  if (mode == FlowMode::kRightToLeft) std::reverse(flowing.begin(), flowing.end());

  for (CView* item : flowing) {
    const Position place = FindPlace(view, *item, obstacles);
    if (place != item->GetPosition()) item->SetPosition(place);
    obstacles.push_back(RectAt(place, *item));
  }
  content_height_ = MeasureContent(view);
}

// Each step leaves an obstacle behind for good, sideways or upwards, so the search ends. A negative spacing would not.
Position CFlowLayout::FindPlace(const CView& view, const CView& item, std::span<const gfx::IntRect> obstacles) const {
  const bool leftward = mode == FlowMode::kRightToLeft;
  const int last_x = view.GetWidth() - item.GetWidth();
  Position place = leftward ? Position{last_x - kRightMargin, view.GetHeight() - item.GetHeight()} : margin;
  for (;;) {
    const auto obstacle = std::find_if(obstacles.begin(), obstacles.end(),
                                       [&](const gfx::IntRect& rect) { return rect.Intersects(RectAt(place, item)); });
    if (obstacle == obstacles.end()) return place;
    place.x = leftward ? obstacle->left - item.GetWidth() - kLeftwardSpacing : obstacle->right + std::max(spacing.x, 0);
    if (leftward ? place.x < 0 : place.x > last_x) place = {margin.x, obstacle->bottom + std::max(spacing.y, 0)};
  }
}

int CFlowLayout::MeasureContent(const CView& view) const {
  const CView* child = view.GetFirstChild();
  int top = child != nullptr ? child->GetY() : 0;
  int bottom = top;
  for (; child != nullptr && child->IsVisible(); child = child->GetNextSibling()) {
    top = std::min(top, child->GetY());
    bottom = std::max(bottom, child->GetY() + child->GetHeight());
  }
  return top == bottom ? 0 : bottom - top + 2 * margin.y;
}

}  // namespace gui
