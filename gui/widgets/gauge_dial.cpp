/*
 * Draws a round gauge, with pictures for the dial, the needle and its cap, painted ticks and
 * numbers, and the value as text. OnValueChanged turns the needle and the cap to the value's share
 * of the full scale. Paint spreads the ticks over the same range of angles with the same quarter
 * turn added, so a change to one calculation must be made in the other.
 */
#include "gui/widgets/gauge_dial.h"

#include "gui/widgets/labels.h"

namespace gui {
namespace {

// The value that stands at the end angle.
constexpr int kFullScale = 900;
constexpr int kQuarterTurn = 90;
constexpr int kFullTurn = 360;
constexpr int kMinorStep = 6;  // Degrees.
constexpr int kMajorStep = 30;

struct Tick {
  float width;
  float length;
};
constexpr Tick kMinorTick{2, 5};
constexpr Tick kMajorTick{3, 8};
constexpr gfx::Colour kMajorTickColour = 0xFFD06515;
constexpr int kTickMarginPercent = 10;  // Of the height, between the edge and the ticks.

constexpr int kNumberSize = 10;
constexpr float kNumberDrop = 20;  // From the end of a tick to the baseline of its number.
constexpr int kValueSize = 18;
constexpr int kValueTopPercent = 57;

}  // namespace

CGaugeDial::CGaugeDial(CView& parent)
    : CItemWidget(parent),
      needle_(GetContentView().AddChild()),
      cap_(GetContentView().AddChild()),
      label_(AddLineLabel(GetContentView(), kValueSize)) {
  SetTextHAlign(label_, Align::kCentre);
  // Shown until a value is bound.
  label_.SetText(u"0");
}

void CGaugeDial::ReadAttributes(const Layout& layout) {
  if (const auto image = layout.Get(attr::DialImage)) ShowImage(GetView(), *image);
  if (const auto image = layout.Get(attr::NeedleImage)) ShowImage(needle_, *image);
  if (const auto image = layout.Get(attr::CapImage)) ShowImage(cap_, *image);
  layout.Read(attr::StartAngle, start_angle_);
  layout.Read(attr::EndAngle, end_angle_);
  // Paint works from the angles, so new ones need a repaint.
  GetView().MarkDirty();
}

void CGaugeDial::OnValueChanged() {
  const auto value = static_cast<uint16_t>(GetBoundValue().number());
  // With a start of 135 and an end of 405, the range is 225 to 495, and a value of 450, half the
  // scale, turns the needle to 360.
  const int angle =
      Interpolate(start_angle_ + kQuarterTurn, end_angle_ + kQuarterTurn, static_cast<double>(value) / kFullScale);
  needle_.SetRotation(angle);
  cap_.SetRotation(angle);

  // Limits are looked up only for signed kinds; without them the display is signed decimal.
  const NumberLimits* limits = IsSigned(value_kind()) ? data<NumberLimits>() : nullptr;
  label_.SetText(ValueToText(value, value_kind(), limits ? limits->display : NumberDisplay::kSignedDecimal));
}

void CGaugeDial::ArrangeParts() {
  for (CView* view : {&needle_, &cap_}) {
    FillContent(*view);
    // Both turn about the middle of the content, not about a corner of their view.
    view->SetPivot({content_width() / 2, content_height() / 2});
  }
  label_.GetView().SetSize(content_width(), TextHeight(label_, content_width()));
  // Multiplying before dividing keeps the percentage in whole numbers: a height of 150 gives 8550
  // / 100 = 85.
  label_.GetView().SetY(content_height() * kValueTopPercent / 100);
}

void CGaugeDial::UpdateStateColours() { label_.GetView().SetForegroundColour(style().text[Look::kNormal]); }

void CGaugeDial::Paint(gfx::Canvas& canvas) {
  const CView& view = GetView();
  const gfx::Point centre{static_cast<float>(view.GetWidth()) / 2, static_cast<float>(view.GetHeight()) / 2};
  const auto top = static_cast<float>(view.GetHeight() * kTickMarginPercent) / 100;
  const int sweep = end_angle_ - start_angle_;

  // A sweep that is no multiple of 6 ends at the last tick before it. A sweep of 0 paints just the
  // first tick, whose number is set to 0 without dividing by the sweep.
  for (int angle = 0; angle <= sweep; angle += kMinorStep) {
    // Undoes the rotation after each tick; otherwise the angles would add up.
    const gfx::ScopedSave save(canvas);
    // Each tick is drawn upright at the top and the canvas is turned beneath it. The quarter turn
    // puts angle 0 at the side, not at the top.
    canvas.Rotate(static_cast<float>(kQuarterTurn + start_angle_ + angle), centre);
    // Major ticks carry the numbers. With a sweep of 270, the one at 30 degrees shows 900 * 30 /
    // 270 = 100 and the next 200.
    const bool major = angle % kMajorStep == 0;
    const Tick tick = major ? kMajorTick : kMinorTick;
    const gfx::Point end{centre.x, top + tick.length};
    canvas.DrawLine({centre.x, top}, end,
                    {.colour = major ? kMajorTickColour : style().text[Look::kNormal],
                     .anti_alias = true,
                     .stroke_width = tick.width});
    // On a full circle the last number would stand on the first.
    if (major && angle != kFullTurn) PaintNumber(canvas, angle == 0 ? 0 : kFullScale * angle / sweep, end);
  }
}

// Called while the canvas is still turned for the tick, so the number leans with it and `tick_end`
// is in the turned coordinates.
void CGaugeDial::PaintNumber(gfx::Canvas& canvas, int number, gfx::Point tick_end) const {
  gfx::Paint paint = label_.TextPaint();
  paint.text_size = kNumberSize;
  const Text text = ValueToText(number, ValueKind::kInt32);
  const auto width = static_cast<float>(MeasureTextRun(text, paint));
  // Half the text's width is taken off to centre the number on its tick.
  canvas.DrawText(text, {tick_end.x - width / 2, tick_end.y + kNumberDrop}, paint);
}

}  // namespace gui
