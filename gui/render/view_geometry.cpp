// Where views stand and how large they are. A position on the screen is worked out when it is asked for, so scrolling a
// list costs the same however many rows it has.
#include <algorithm>

#include "gui/render/component.h"
#include "gui/render/render_root.h"
#include "gui/render/view.h"

namespace gui {
namespace {

int Aligned(Align align, int position, int size, int room, int margin) {
  switch (align) {
    case Align::kStart:
      return margin;
    case Align::kCentre:
      return (room - size) / 2;
    case Align::kEnd:
      return room - margin - size;
    case Align::kNone:
      break;
  }
  return position;
}

// How far to shift a span to bring it within another. If it is too long, its start is what counts.
int ShiftInto(int start, int end, int outer_start, int outer_end) {
  return start < outer_start ? outer_start - start : std::min(outer_end - end, 0);
}

// A view of no width or height still stands somewhere, and the children that it groups may show.
bool Overlaps(int start, int end, int outer_start, int outer_end) {
  return start < outer_end && (end > outer_start || (start == end && start >= outer_start));
}

}  // namespace

Position CView::GetAbsPosition() const {
  const CView* origin = origin_ ? origin_.get() : parent_;
  return origin != nullptr ? origin->GetAbsPosition() + position_ : position_;
}

Position CView::OffsetInParent() const {
  return origin_ && parent_ != nullptr ? GetAbsPosition() - parent_->GetAbsPosition() : position_;
}

gfx::IntRect CView::GetBounds() const { return BoundsAt(GetAbsPosition()); }

bool CView::IsOffScreen(Position corner, const gfx::IntRect& screen) const {
  const gfx::IntRect bounds = BoundsAt(corner);
  return !visible_ || !Overlaps(bounds.left, bounds.right, screen.left, screen.right) ||
         !Overlaps(bounds.top, bounds.bottom, screen.top, screen.bottom);
}

// Remembered until a child or the view itself moves, so that walks of the tree need not look at every row of a list.
CView::ShownChildren CView::FindShownChildren(Position corner, const gfx::IntRect& screen) {
  ShownChildren shown{.screen = screen.Offset(-corner.x, -corner.y)};
  if (shown_children_ && shown_children_->screen == shown.screen) return *shown_children_;
  for (CView& child : Children()) {
    // One with another origin can move without this view's knowing.
    if (child.origin_ || !child.IsOffScreen(child.position_, shown.screen)) {
      if (shown.first == nullptr) shown.first = &child;
      shown.last = &child;
    } else if (child.holds_bitmaps_) {
      // A long list thus keeps the pictures of the rows on the screen only.
      child.DropSurfaces();
    }
  }
  shown_children_ = shown;
  return shown;
}

bool CView::IsOnScreen() const {
  const CRenderRoot& render_root = CRenderRoot::Instance();
  const CView* view = this;
  while (view->visible_ && view->parent_ != nullptr) view = view->parent_;
  return view == render_root.GetRootView() && !IsOffScreen(GetAbsPosition(), render_root.GetScreenRect());
}

CView* CView::HitTest(int x, int y, bool responsive_only) {
  return HitTestAt(GetAbsPosition(), {x, y}, responsive_only);
}

CView* CView::HitTestAt(Position corner, Position point, bool responsive_only) {
  const gfx::IntRect screen = CRenderRoot::Instance().GetScreenRect();
  if (IsOffScreen(corner, screen)) return nullptr;
  const bool inside = BoundsAt(corner).Contains(point.x, point.y);
  if (clip_ && !inside) return nullptr;
  const ShownChildren shown = FindShownChildren(corner, screen);
  for (CView* child = shown.last; child != nullptr; child = shown.Before(child)) {
    CView* hit = child->HitTestAt(corner + child->OffsetInParent(), point, responsive_only);
    if (hit != nullptr && (hit->pointer_responsive_ || !responsive_only)) return hit;
  }
  return inside ? this : nullptr;
}

void CView::SetOrigin(CView* origin) {
  Invalidate();
  origin_ = origin;
  if (parent_ != nullptr) parent_->shown_children_.reset();
  if (origin != nullptr) origin->is_origin_ = true;
  Invalidate();
}

void CView::SetX(int x) { Move({x, position_.y}, kXChanged); }
void CView::SetY(int y) { Move({position_.x, y}, kYChanged); }
void CView::SetPosition(Position position) { Move(position, kXChanged | kYChanged); }

void CView::Move(Position position, ViewEvents coordinates) {
  NotifyListeners((position.x != position_.x ? kXChanged : 0) | (position.y != position_.y ? kYChanged : 0));
  const bool moved = ChangePlacement(position_, position);
  if (moved && is_origin_) CRenderRoot::Instance().InvalidateScreen();
  if ((coordinates & kXChanged) != 0) CallComponent(&CComponent::LayoutX);
  if ((coordinates & kYChanged) != 0) CallComponent(&CComponent::LayoutY);
  if (moved && parent_ != nullptr) parent_->OnChildGeometryChanged(!no_parent_relayout_);
}

void CView::SetWidth(int width) { Resize(width_, width, kWidthChanged, &CComponent::LayoutWidth); }
void CView::SetHeight(int height) { Resize(height_, height, kHeightChanged, &CComponent::LayoutHeight); }

void CView::SetSize(int width, int height) {
  SetWidth(width);
  SetHeight(height);
}

void CView::Resize(int& extent, int value, ViewEvents event, Hook hook) {
  if (!ChangePlacement(extent, value)) return CallComponent(hook);
  surface_.reset();
  flattened_.reset();
  dirty_ = true;
  if (layout_) Relayout();
  ApplyAlignment();
  for (CView& child : Children()) child.ApplyAlignment();
  NotifyListeners(event | kRedrawRequested);
  CallComponent(hook);
  if (parent_ != nullptr) parent_->OnChildGeometryChanged(true);
  if (keep_inside_) KeepInsideClipAncestor();
}

void CView::SetHAlign(Align align) {
  h_align_ = align;
  ApplyAlignment();
}

void CView::SetVAlign(Align align) {
  v_align_ = align;
  ApplyAlignment();
}

void CView::ApplyAlignment() {
  if (parent_ == nullptr) return;
  const Position aligned{Aligned(h_align_, position_.x, width_, parent_->width_, margin_.x),
                         Aligned(v_align_, position_.y, height_, parent_->height_, margin_.y)};
  if (aligned != position_) SetPosition(aligned);
}

void CView::KeepInsideClipAncestor() {
  const CView* ancestor = FindClipAncestor();
  if (ancestor == nullptr) return;
  const gfx::IntRect outer = ancestor->GetBounds();
  const gfx::IntRect bounds = GetBounds();
  SetPosition(position_ + Position{ShiftInto(bounds.left, bounds.right, outer.left, outer.right),
                                   ShiftInto(bounds.top, bounds.bottom, outer.top, outer.bottom)});
}

void CView::LayoutChildren() {
  if (!fit_to_children_ && !fit_width_ && !fit_height_) return;
  int right = 0;
  int bottom = 0;
  for (const CView& child : Children()) {
    if (!child.visible_) continue;
    right = std::max(right, child.position_.x + child.width_);
    bottom = std::max(bottom, child.position_.y + child.height_);
  }
  if ((fit_to_children_ || fit_width_) && right != width_ && right + insets_ != width_) SetWidth(right + insets_);
  if ((fit_to_children_ || fit_height_) && bottom != height_) SetHeight(bottom);
}

void CView::Relayout() {
  if (arranging_) return;
  if (layout_) {
    arranging_ = true;
    layout_->Arrange(*this);
    arranging_ = false;
    if (std::exchange(arrangement_moved_child_, false)) LayoutChildren();
  }
  NotifyListeners(kRelaidOut);
}

void CView::OnChildGeometryChanged(bool relayout) {
  if (arranging_) {
    arrangement_moved_child_ = true;
    return;
  }
  LayoutChildren();
  if (relayout) Relayout();
}

// The last item of a list moves no other when it comes or goes, yet the list must grow or shrink.
void CView::OnChildShownOrGone() {
  arrangement_moved_child_ = layout_ != nullptr;
  Relayout();
}

}  // namespace gui
