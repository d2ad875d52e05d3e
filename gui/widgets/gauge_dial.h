// A round dial whose needle shows a value on a scale from 0 to 900.
#pragma once

#include "gui/widgets/item_widget.h"

namespace gui {

class CGaugeDial final : public CItemWidget {
 public:
  explicit CGaugeDial(CView& parent);

  // Degrees clockwise from straight up.
  int GetNeedleAngle() const { return needle_.GetRotation(); }

  void UpdateStateColours() override;
  void Paint(gfx::Canvas& canvas) override;
  bool IsBlank() const override { return false; }
  bool PaintsStraight() const override { return false; }

 private:
  void ReadAttributes(const Layout& layout) override;
  void OnValueChanged() override;
  void ArrangeParts() override;
  void PaintNumber(gfx::Canvas& canvas, int number, gfx::Point tick_end) const;

  CView& needle_;
  CView& cap_;
  CTextLabel& label_;
  int start_angle_ = 0;  // Clockwise from the right.
  int end_angle_ = 0;
};

}  // namespace gui
