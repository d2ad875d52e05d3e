// A small, passive graph: either a fan's curve, or a history of samples as a filled area.
#pragma once

#include <optional>
#include <vector>

#include "gui/core/timer.h"
#include "gui/fan/curve_line.h"
#include "gui/widgets/widget.h"
#include "platform/uefi/fan_profile.h"

namespace gui {

struct CurveDisplay {
  bool shows_curve = false;
  uint16_t full_scale = 0;  // The sample that reaches the top.
};

// It reads CurveStyle, CurveProfile, CurveOffsetX, CurveOffsetY and LineColour. With TimerTicks it reports kTick.
class CCurvePreview final : public CWidget {
 public:
  explicit CCurvePreview(CView& parent);

  // The curve of the profile's mode is drawn. Its points are designed pixels, which count from the offsets.
  void SetProfile(const uefi::FanCurveProfile& profile);

  // One sample a pixel column, the newest at the right. Each new one drops the oldest.
  std::span<const uint16_t> samples() const { return samples_; }
  void AppendSample(uint16_t sample);

  void ApplyAttributes(const Layout& layout) override;
  void Paint(gfx::Canvas& canvas) override;
  bool IsBlank() const override { return false; }
  bool PaintsStraight() const override { return false; }

 private:
  void PaintCurve(gfx::Canvas& canvas) const;
  void PaintHistory(gfx::Canvas& canvas);
  // The fill under the history, as large as the view. Its picture changes only from top to bottom, and is one column.
  const gfx::Bitmap* HistoryFill();

  CurveDisplay display_;
  uefi::FanCurveProfile profile_{};
  Position offset_;
  gfx::Colour line_colour_ = kCurveColour;
  std::vector<uint16_t> samples_;
  std::optional<gfx::Bitmap> history_fill_;
  Timer timer_;
};

}  // namespace gui
