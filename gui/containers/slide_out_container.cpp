/*
 * Slides a panel of items in from the right when the pointer enters the top right corner, and out
 * again when it leaves to the left. Slide() sets the direction and starts the animation, whose
 * progress calls Place() until the end. The items join the focus list on opening and leave it on
 * closing. Up and Down move among them without wrapping.
 */
#include "gui/containers/slide_out_container.h"

#include "gui/containers/focus_search.h"
#include "gui/core/application.h"
#include "gui/core/focus_manager.h"
#include "gui/core/layout_scale.h"

namespace gui {
namespace {

constexpr int kSlideMilliseconds = 700;
constexpr int kCornerSize = 20;

}  // namespace

CSlideOutContainer::CSlideOutContainer(CView& parent)
    : CWidget(parent),
      panel_(GetContentView().AddChild()),
      layout_(panel_.SetLayout<CLinearLayout>()),
      slide_({.duration = kSlideMilliseconds,
              .easing = EaseInCubic,
              .on_progress = [this](double eased) { Place(open_ ? 1 - eased : eased, true); },
              .on_finished = [this] { Place(0, open_); }}) {
  panel_.SetVisible(false);
}

void CSlideOutContainer::ApplyAttributes(const Layout& layout) {
  CWidget::ApplyAttributes(layout);
  if (const auto direction = layout.Get(attr::Direction)) layout_.vertical = *direction == Orientation::kVertical;
  // Both gaps lie along the stacking direction, so the direction has to be read first.
  const auto scale = layout_.vertical ? ScaleY : ScaleX;
  if (const auto start = layout.Get(attr::GapX)) layout_.start = scale(*start);
  if (const auto spacing = layout.Get(attr::GapY)) layout_.spacing = scale(*spacing);
  ShowImage(panel_, style().image[Look::kNormal]);
  panel_.Relayout();
}

void CSlideOutContainer::LayoutWidth() {
  CWidget::LayoutWidth();
  panel_.SetWidth(GetContentView().GetWidth());
}

void CSlideOutContainer::LayoutHeight() {
  CWidget::LayoutHeight();
  panel_.SetHeight(GetContentView().GetHeight());
}

void CSlideOutContainer::OnPointerEnter(const PointerEvent& event) {
  // In a view 300 wide, the corner is x from 280 on and y up to 20.
  if (open_ || event.x < GetView().GetWidth() - kCornerSize || event.y > kCornerSize) return;
  // Place() dereferences rest_, so it must be set before the first slide. It is kept after that.
  if (!rest_) rest_ = GetView().GetPosition();
  Slide(true);
}

void CSlideOutContainer::OnPointerLeave(const PointerEvent&) {
  // Leaving by another side keeps the panel open.
  if (open_ && CApplication::Instance().GetPointer().x < GetView().GetAbsX()) Slide(false);
}

void CSlideOutContainer::Slide(bool open) {
  // A request during a slide is dropped, and open_ keeps matching the slide that runs.
  if (slide_.IsRunning()) return;
  open_ = open;
  slide_.Start();
  SetSlideOutItemsFocusable(open);
}

void CSlideOutContainer::SetSlideOutItemsFocusable(bool focusable) {
  CFocusManager& focus = CFocusManager::Instance();
  for (CView& item : panel_.Children()) focus.AddFocusable(item, focusable);
  // After closing, the item that had the focus may no longer be in the list, so the focus is
  // settled anew.
  focus.FocusedOrFirst();
}

// `distance_out` is in widths of the panel.
void CSlideOutContainer::Place(double distance_out, bool visible) {
  CView& view = GetView();
  view.SetPosition({Interpolate(rest_->x, rest_->x + view.GetWidth(), distance_out), rest_->y});
  view.SetVisible(visible);
  panel_.SetVisible(visible);
}

bool CSlideOutContainer::OnKey(KeyAction action) {
  if (action != KeyAction::kUp && action != KeyAction::kDown) return false;
  return FocusIfFound(
      FindNeighbour(GetView(), panel_, action == KeyAction::kUp ? Heading::kBackward : Heading::kForward));
}

void CSlideOutContainer::OnNotify(NotifyCode code) {
  if (code == NotifyCode::kUp || code == NotifyCode::kDown) {
    // Both codes have a key, so the dereference holds. The result is ignored, so at either end the
    // arrow stops here.
    OnKey(*KeyForNotifyCode(code));
  } else if (code == NotifyCode::kFocusGained) {
    ExtendFocusPath(GetView());
  } else {
    GetView().NotifyAncestor(code);
  }
}

}  // namespace gui
