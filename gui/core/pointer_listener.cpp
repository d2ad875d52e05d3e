/*
 * Hit-tests each pointer action below the root and carries the hovered and the pressed view from
 * one call to the next. The stored views are weak; a Ref holds each one while its handlers run,
 * since these may tear down the page.
 */
#include "gui/core/pointer_listener.h"

#include <cstdlib>
#include <utility>

#include "gui/core/focus_manager.h"

namespace gui {
namespace {

// How far from the press, either way, a release still makes a click.
constexpr int kClickTolerance = 20;

PointerEvent EventFor(const CView& view, Position pointer, CView* hit) {
  const Position relative = pointer - view.GetAbsPosition();
  return {relative.x, relative.y, hit};
}

// Each axis is judged alone: 20 pixels off on both still makes a click, 21 on one does not.
bool IsClick(Position press, Position release) {
  return std::abs(release.x - press.x) <= kClickTolerance && std::abs(release.y - press.y) <= kClickTolerance;
}

}  // namespace

Ref<CView> CPointerListener::HitTest(Position pointer) const {
  return Ref<CView>(root_ ? root_->HitTest(pointer.x, pointer.y, /*responsive_only=*/true) : nullptr);
}

void CPointerListener::Move(Position pointer) {
  // A Move between press and release rules out the click, so the tolerance only serves a release
  // that arrives elsewhere without one.
  press_.reset();
  const Ref<CView> hit = HitTest(pointer);
  if (const Ref<CView> left{hovered_.get()}; left && left.get() != hit.get()) {
    hovered_ = nullptr;
    left->OnPointerLeave(EventFor(*left, pointer, left.get()));
  }
  if (CView* pressed = pressed_.get()) {
    pressed->OnDrag(EventFor(*pressed, pointer, hit.get()));
  } else if (hit) {
    // OnPointerEnter comes again with each move over the same view.
    hovered_ = hit.get();
    hit->OnPointerEnter(EventFor(*hit, pointer, hit.get()));
  }
}

void CPointerListener::LeftDown(Position pointer) {
  const Ref<CView> hit = HitTest(pointer);
  if (!hit) return;
  pressed_ = hit.get();
  press_ = pointer;
  hit->OnPointerDown(EventFor(*hit, pointer, hit.get()));
}

void CPointerListener::LeftUp(Position pointer) {
  const std::optional<Position> press = std::exchange(press_, std::nullopt);
  // Both members are emptied before any handler runs, so a nested release finds nothing pressed.
  const Ref<CView> pressed(std::exchange(pressed_, {}).get());
  if (!pressed) return;
  const Ref<CView> hit = HitTest(pointer);
  // Any of the handlers below may take the page away, and the rest is then for nobody.
  const auto still_shown = [&] { return root_ && (pressed.get() == root_.get() || pressed->IsInside(*root_)); };

  CFocusManager& focus = CFocusManager::Instance();
  const bool focus_elsewhere = focus.GetFocus() != nullptr && focus.GetFocus() != pressed.get();
  if (focus_elsewhere) focus.GetFocus()->OnReleaseElsewhere(EventFor(hit ? *hit : *pressed, pointer, hit.get()));
  if (still_shown()) pressed->OnPointerUp(EventFor(*pressed, pointer, hit.get()));

  if (!press || !IsClick(*press, pointer)) return;
  // Only a click moves the focus, and only from another view that has it; the old one hears of the
  // release first.
  if (focus_elsewhere && still_shown()) focus.SetFocus(*pressed);
  if (still_shown()) pressed->OnClick(EventFor(*pressed, pointer, hit.get()));
}

void CPointerListener::RightButton(Position pointer) {
  if (const Ref<CView> hit = HitTest(pointer)) pressed_ = hit.get();
}

void CPointerListener::OtherButton(Position pointer) {
  if (const Ref<CView> hit = HitTest(pointer)) hit->OnOtherButton(EventFor(*hit, pointer, hit.get()));
}

void CPointerListener::CancelPress() {
  // Without this, a press at (5, 5) would lie within the tolerance of the (0, 0) passed below and
  // become a click.
  press_.reset();
  LeftUp({});
}

void CPointerListener::ForgetViews() {
  hovered_ = nullptr;
  pressed_ = nullptr;
}

}  // namespace gui
