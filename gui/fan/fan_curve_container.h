// The fan curve editor. It shows the curve of one mode of a fan's profile; in manual mode the three inner points can be
// dragged, or picked up with Enter and moved with the arrow keys. Each point that is let go is reported as kActivated.
//
// It reads CurveProfile, CurveOffsetX and CurveOffsetY. Curves are in the pixels of fan_points.h.
#pragma once

#include <array>
#include <optional>

#include "gui/fan/fan_points.h"
#include "gui/widgets/item_widget.h"

namespace gui {

class CFanCurveContainer final : public CItemWidget {
 public:
  explicit CFanCurveContainer(CView& parent);

  // The points start out on the profile's manual curve, which stays in sight while they are moved.
  const uefi::FanCurveProfile& profile() const { return profile_; }
  void SetProfile(const uefi::FanCurveProfile& profile);

  uefi::FanMode mode() const { return mode_; }
  void SetFanCurveMode(uefi::FanMode mode);

  // Whether the manual curve runs along the bottom up to its first movable point.
  bool stops() const { return stops_; }
  void SetStops(bool stops);

  const uefi::FanCurve& GetFanCurvePoints() const { return points_; }
  void SetFanCurvePoints(const uefi::FanCurve& points);
  // Into the profile, and back from it. Both take stops() along.
  void SaveFanCurvePoints();
  void RestoreFanCurvePoints();

  void UpdateStateColours() override;
  void Paint(gfx::Canvas& canvas) override;
  bool IsBlank() const override { return false; }
  bool PaintsStraight() const override { return false; }

  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnClick(const PointerEvent&) override {}
  bool OnKey(KeyAction action) override;
  void OnFocusLost() override;

 private:
  // The selected point, while the user has hold of it.
  struct Hold {
    uefi::FanCurve points_before;
    std::optional<Position> grip;  // From the pointer to the point; nothing when the keys hold it.
  };

  void ReadAttributes(const Layout& layout) override;
  void ArrangeParts() override;

  bool IsEditable() const { return mode_ == uefi::FanMode::kManual && IsInteractive(); }
  Position CentreOf(size_t point) const;
  std::optional<size_t> PointNear(Position position) const;

  bool OnKeyWhileHeld(KeyAction action);
  void TakeHold(size_t point, std::optional<Position> grip);
  void MoveHeldPoint(int x, int y);
  void LetGo();
  void ShowFanPointTooltip() const;
  void PaintManualCurve(gfx::Canvas& canvas, uefi::FanCurve curve, gfx::Colour colour) const;

  uefi::FanCurveProfile profile_{};
  uefi::FanMode mode_ = uefi::FanMode::kManual;
  uefi::FanCurve points_{};
  bool stops_ = false;

  Position offset_;
  std::array<CView*, uefi::FanCurve::kPoints> handles_{};  // Of the movable points.
  size_t selected_ = kFirstMovablePoint;
  std::optional<size_t> hovered_;
  std::optional<Hold> hold_;
};

}  // namespace gui
