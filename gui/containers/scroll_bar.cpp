/*
 * Clips a content view, limits how far it can be dragged, and draws a thumb for its position.
 * SetContent() has to come first: it hands the content to the drag tracker and hangs one update
 * node on both views. From then on, any change of size or vertical position recomputes limits and
 * thumb together, whoever moved the content. Pointer presses choose between dragging the content
 * and dragging the thumb.
 */
#include "gui/containers/scroll_bar.h"

#include <algorithm>

#include "gui/core/application.h"

namespace gui {
namespace {

constexpr int kThumbFromRight = 10;
constexpr int kThumbWidth = 3;
constexpr int kFallbackThumbLength = 10;

}  // namespace

// The thumb is a view of its own, so that scrolling does not repaint a surface as large as the viewport.
CScrollBar::CScrollBar(CView& parent, Axes axes)
    : CComponent(parent), scroller_(nullptr, axes), thumb_(GetView().AddChild()) {
  GetView().SetClipChildren(true);
  GetView().SetPointerResponsive(true);
  thumb_.SetBackgroundColour(gfx::kWhite);
  thumb_.SetNoParentRelayout(true);
}

void CScrollBar::SetContent(CView& content) {
  scroller_.tracker().SetView(&content);
  // The content became a child after the thumb and would otherwise cover it.
  thumb_.Raise();
  const auto update = MakeRef<CUpdateNode>(GetView(), [this] {
    UpdateLimits();
    UpdateThumb();
  });
  GetView().AddListener(update, kWidthChanged | kHeightChanged);
  content.AddListener(update, kYChanged | kWidthChanged | kHeightChanged);
  // Gives the first limits and thumb even if no size changes after this.
  update->MarkPending();
}

void CScrollBar::UpdateLimits() {
  CDragTracker& tracker = scroller_.tracker();
  const CView* content = tracker.GetView();
  if (content == nullptr) return;
  // Content 800 long in a viewport of 200 may move between -600 and 0.
  tracker.freedom().x = {.min = GetView().GetWidth() - content->GetWidth(), .max = 0};
  tracker.freedom().y = {.min = GetView().GetHeight() - content->GetHeight(), .max = 0};
}

gfx::IntRect CScrollBar::GetThumb() const {
  const CView* content = scroller_.tracker().GetView();
  const int visible = GetView().GetHeight();
  // A bar made for both axes, as the horizontal list uses, scrolls without a thumb.
  if (content == nullptr || scroller_.tracker().freedom().axes != Axes::kVertical) return {};
  const int total = content->GetHeight();
  if (total <= visible) return {};

  // Widened to 64 bits because the product of two lengths can exceed an int.
  const auto share = [&](int length) { return static_cast<int>(int64_t{length} * visible / total); };
  // With 200 visible of 800, the hidden 600 map to 150, which leaves a thumb of 50. Scrolled to
  // the end, its top is at 150 and it touches the bottom.
  const int proportional = visible - share(total - visible);
  const int length = proportional > 0 ? proportional : kFallbackThumbLength;
  const int top = std::min(share(-content->GetY()), visible - length);
  return gfx::IntRect::FromXywh(GetView().GetWidth() - kThumbFromRight, top, kThumbWidth, length);
}

void CScrollBar::UpdateThumb() {
  const gfx::IntRect thumb = GetThumb();
  thumb_.SetPosition({thumb.left, thumb.top});
  thumb_.SetSize(thumb.width(), thumb.height());
}

void CScrollBar::OnPointerDown(const PointerEvent&) {
  // The event may have climbed here from a row, whose coordinates it still has.
  const Position point = CApplication::Instance().GetPointer() - GetView().GetAbsPosition();
  // Set before the drag begins, since the place of the press decides what the drag moves.
  scroller_.tracker().SetThumbMode(GetThumb().Offset(1, 1).Contains(point.x, point.y));
  scroller_.BeginDrag();
}

void CScrollBar::OnPointerUp(const PointerEvent& event) {
  scroller_.EndDrag();
  CComponent::OnPointerUp(event);
}

void CScrollBar::OnNotify(NotifyCode code) {
  // The listed codes stop here, so containers further out do not hear them from inside the
  // viewport.
  switch (code) {
    case NotifyCode::kContentsChanged:
    case NotifyCode::kCollapseAll:
    case NotifyCode::kExpandAll:
    case NotifyCode::kPointerEntered:
    case NotifyCode::kPointerLeft:
      break;
    default:
      GetView().NotifyAncestor(code);
  }
}

}  // namespace gui
