/*
 * Shows the curve of one fan mode and lets the user edit the manual one, with the stored curve in
 * profile_ kept apart from the working copy in points_. A press or Enter starts a hold through
 * TakeHold, drags and arrow keys move the point through MoveHeldPoint, and LetGo ends the hold.
 * While hold_ is set, selected_ is the point that moves. Edits reach profile_ only through
 * SaveFanCurvePoints; RestoreFanCurvePoints drops them.
 */
#include "gui/fan/fan_curve_container.h"

#include <cstdlib>

#include "art/images.h"
#include "gui/core/application.h"
#include "gui/core/focus_manager.h"
#include "gui/core/layout_scale.h"
#include "gui/fan/curve_line.h"
#include "gui/render/desktop.h"
#include "gui/widgets/widget_words.h"
#include "platform/base/format.h"

namespace gui {
namespace {

using uefi::FanCurve;
using uefi::FanMode;

constexpr gfx::Colour kStoredColour = 0xFFCCCCCC;
constexpr gfx::Colour kEditedColour = 0xFFFF0000;

constexpr int kHandleSize = 21;
constexpr int kHandleReach = 14;  // A press need not be quite on the handle.
constexpr uint8_t kDisabledAlpha = 0x60;

constexpr int kTooltipWidth = 140;
constexpr int kTooltipDrop = 32;
constexpr Position kTooltipRoom{115, 57};  // To the right of the pointer and below it.

int Unscaled(int length, float scale) { return gfx::Round(static_cast<float>(length) / scale); }

}  // namespace

CFanCurveContainer::CFanCurveContainer(CView& parent) : CItemWidget(parent) {
  // The entries for the first and the last point stay null, so loops over handles_ must keep to
  // the movable range.
  for (size_t point = kFirstMovablePoint; point <= kLastMovablePoint; ++point) handles_[point] = &GetView().AddChild();
}

void CFanCurveContainer::ReadAttributes(const Layout& layout) {
  layout.Read(attr::CurveOffsetX, offset_.x);
  layout.Read(attr::CurveOffsetY, offset_.y);
  // The offset is read first, since SetProfile ends in Rearrange and the handles are placed with
  // offset_.
  if (const auto profile = layout.Get(attr::CurveProfile)) SetProfile(**profile);
}

void CFanCurveContainer::SetProfile(const uefi::FanCurveProfile& profile) {
  profile_ = profile;
  RestoreFanCurvePoints();
}

void CFanCurveContainer::SetFanCurveMode(FanMode mode) {
  mode_ = mode;
  Rearrange();
}

void CFanCurveContainer::SetStops(bool stops) {
  stops_ = stops;
  GetView().MarkDirty();
}

void CFanCurveContainer::SetFanCurvePoints(const FanCurve& points) {
  points_ = points;
  Rearrange();
}

void CFanCurveContainer::SaveFanCurvePoints() {
  profile_.manual = points_;
  profile_.stops = stops_;
  GetView().MarkDirty();
}

void CFanCurveContainer::RestoreFanCurvePoints() {
  stops_ = profile_.stops;
  SetFanCurvePoints(profile_.manual);
}

Position CFanCurveContainer::CentreOf(size_t point) const {
  return offset_ + Position{ScaleX(points_.x[point]), ScaleY(points_.y[point])};
}

void CFanCurveContainer::ArrangeParts() {
  const int size = ScaleY(kHandleSize);
  for (size_t point = kFirstMovablePoint; point <= kLastMovablePoint; ++point) {
    handles_[point]->SetSize(size, size);
    // Puts the middle of the handle on the point: at scale 1, 10 of its 21 pixels lie on either
    // side.
    handles_[point]->SetPosition(CentreOf(point) - Position{size / 2, size / 2});
    handles_[point]->SetVisible(mode_ == FanMode::kManual);
  }
  GetView().MarkDirty();
}

void CFanCurveContainer::UpdateStateColours() {
  for (size_t point = kFirstMovablePoint; point <= kLastMovablePoint; ++point) {
    // Later choices override earlier ones: held beats focused, and focused beats hovered.
    // IsHovered() is asked too, because hovered_ keeps its last value once the pointer has left.
    ImageRef image = IsHovered() && hovered_ == point ? art::kFanPointHovered : art::kFanPoint;
    if (point == selected_ && IsFocused()) image = art::kFanPointFocused;
    if (point == selected_ && hold_) image = art::kFanPointHeld;
    ShowImage(*handles_[point], image);
    handles_[point]->SetAlpha(IsInteractive() ? gfx::kOpaque : kDisabledAlpha);
  }
}

void CFanCurveContainer::Paint(gfx::Canvas& canvas) {
  CItemWidget::Paint(canvas);
  if (mode_ == FanMode::kManual) {
    PaintManualCurve(canvas, profile_.manual, kStoredColour);
    PaintManualCurve(canvas, points_, kEditedColour);
  } else if (const FanCurve* preset = profile_.CurveOf(mode_)) {
    DrawCurveLine(canvas, LineOfCurve(*preset, GetView(), offset_), kCurveColour);
  }
}

void CFanCurveContainer::PaintManualCurve(gfx::Canvas& canvas, FanCurve curve, gfx::Colour colour) const {
  // The first point is only the limit of the others.
  curve.x[0] = curve.x[1];
  // With stops_ the line starts at the bottom edge, right below point 1; otherwise point 0 falls
  // onto point 1. `curve` is a copy, so the real points keep their values.
  curve.y[0] = stops_ ? kFanGraphHeight : curve.y[1];
  DrawCurveLine(canvas, LineOfCurve(curve, GetView(), offset_), colour);
}

// Takes the larger of the two axis distances, and narrows `reach` with each hit so that the
// nearest point wins, or the later one on a tie. At scale 1 a press 14 pixels off still counts,
// one 15 off does not. Finds nothing while the curve is not editable.
std::optional<size_t> CFanCurveContainer::PointNear(Position position) const {
  std::optional<size_t> nearest;
  int reach = ScaleY(kHandleReach);
  for (size_t point = kFirstMovablePoint; point <= kLastMovablePoint && IsEditable(); ++point) {
    const Position away = position - CentreOf(point);
    const int distance = std::max(std::abs(away.x), std::abs(away.y));
    if (distance > reach) continue;
    nearest = point;
    reach = distance;
  }
  return nearest;
}

void CFanCurveContainer::OnPointerEnter(const PointerEvent& event) {
  CItemWidget::OnPointerEnter(event);
  hovered_ = PointNear({event.x, event.y});
  CDesktop::Instance().SetCursorShape(hovered_ ? CursorShape::kHand : CursorShape::kArrow);
  UpdateStateColours();
}

void CFanCurveContainer::OnPointerDown(const PointerEvent& event) {
  const Position pointer{event.x, event.y};
  const std::optional<size_t> point = PointNear(pointer);
  if (!point) return;
  CFocusManager::Instance().SetFocus(GetView());
  // The grip keeps the point from jumping to the pointer: with the centre at 110 and a press at
  // 113 it is -3, so a drag to 133 asks for 130.
  TakeHold(*point, CentreOf(*point) - pointer);
}

void CFanCurveContainer::OnDrag(const PointerEvent& event) {
  if (!hold_ || !hold_->grip) return;
  const Position wanted = Position{event.x, event.y} + *hold_->grip - offset_;
  MoveHeldPoint(Unscaled(wanted.x, LayoutScaleX()), Unscaled(wanted.y, LayoutScaleY()));
}

void CFanCurveContainer::OnPointerUp(const PointerEvent&) { LetGo(); }

void CFanCurveContainer::OnFocusLost() {
  CItemWidget::OnFocusLost();
  LetGo();
}

bool CFanCurveContainer::OnKey(KeyAction action) {
  if (!IsEditable()) return CItemWidget::OnKey(action);
  if (hold_ && OnKeyWhileHeld(action)) return true;

  if (action == KeyAction::kEnter || action == KeyAction::kSpace) {
    TakeHold(selected_, std::nullopt);
  } else if (action == KeyAction::kLeft && selected_ > kFirstMovablePoint) {
    --selected_;
  } else if (action == KeyAction::kRight && selected_ < kLastMovablePoint) {
    ++selected_;
  } else {
    // Left on the first movable point and Right on the last also end up here, so the base class
    // gets those keys.
    return CItemWidget::OnKey(action);
  }
  UpdateStateColours();
  return true;
}

bool CFanCurveContainer::OnKeyWhileHeld(KeyAction action) {
  // Steps are whole degrees and percent, not pixels, and snap the point to them: x 250 reads as 51
  // degrees, and Right takes it to 52, which is x 257.
  const auto step = [this](int degrees, int percent) {
    MoveHeldPoint(XOfTemperature(TemperatureAt(points_.x[selected_]) + degrees),
                  YOfPercent(PercentAt(points_.y[selected_]) + percent));
    return true;
  };
  switch (action) {
    case KeyAction::kLeft:
      return step(-1, 0);
    case KeyAction::kRight:
      return step(1, 0);
    case KeyAction::kUp:
      return step(0, 1);
    case KeyAction::kDown:
      return step(0, -1);
    case KeyAction::kEscape:
      // Only the points go back. LetGo still follows, and reports as for any other release.
      SetFanCurvePoints(hold_->points_before);
      [[fallthrough]];
    case KeyAction::kEnter:
    case KeyAction::kSpace:
      LetGo();
      return true;
    default:
      return false;
  }
}

void CFanCurveContainer::TakeHold(size_t point, std::optional<Position> grip) {
  selected_ = point;
  hold_ = Hold{points_, grip};
  UpdateStateColours();
  ShowFanPointTooltip();
}

void CFanCurveContainer::MoveHeldPoint(int x, int y) {
  FanCurve moved = points_;
  DragFanPoint(moved, selected_, x);
  DragFanPointVertical(moved, selected_, y);
  if (moved != points_) SetFanCurvePoints(moved);
  ShowFanPointTooltip();
}

// Also runs on releases and focus losses without a hold, which do nothing. hold_ is cleared before
// the colours are set, or the handle would keep its held image, and before Report, so that a
// nested call returns at once.
void CFanCurveContainer::LetGo() {
  if (!hold_) return;
  hold_.reset();
  CDesktop::Instance().GetTooltip().GetView().SetVisible(false);
  UpdateStateColours();
  if (HasOwner()) Report({WidgetEvent::kActivated});
}

// Needs hold_ to be set. The tooltip is hidden where it lacks room: on a desktop 1024 wide, a
// pointer at 908 shows it, and one at 909 does not, as 909 + 115 reaches the edge.
void CFanCurveContainer::ShowFanPointTooltip() const {
  const Position anchor =
      hold_->grip ? CApplication::Instance().GetPointer() : GetView().GetAbsPosition() + CentreOf(selected_);
  const Position corner = anchor + kTooltipRoom;
  const CView& desktop = CDesktop::Instance().GetView();
  CTooltip& tooltip = CDesktop::Instance().GetTooltip();
  const bool fits = corner.x < desktop.GetWidth() && corner.y < desktop.GetHeight();
  tooltip.GetView().SetVisible(fits);
  if (!fits) return;

  tooltip.GetView().SetPosition(anchor + Position{0, kTooltipDrop});
  tooltip.GetView().SetWidth(ScaleX(kTooltipWidth));
  tooltip.SetTooltipText(
      Format(Words().fan_point, TemperatureAt(points_.x[selected_]), PercentAt(points_.y[selected_])));
}

}  // namespace gui
