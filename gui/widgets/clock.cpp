/*
 * Shows the firmware's date, weekday and time in three labels, beside a button that acts as a part
 * of the clock. Tick reads the time and hands each text to Show; it runs from the timer and at the
 * end of ArrangeParts. The button takes its state from the clock, and its activation becomes the
 * clock's own.
 */
#include "gui/widgets/clock.h"

#include "gui/core/layout_scale.h"
#include "gui/widgets/labels.h"
#include "gui/widgets/widget_words.h"
#include "platform/base/calendar.h"
#include "platform/uefi/system_table.h"

namespace gui {
namespace {

constexpr int kTimeTextSize = 32;
constexpr int kDateTextSize = 12;

// The date above the weekday, then the time, then the button.
constexpr int kDateWidth = 70;
constexpr int kDateHeight = 15;
constexpr int kDateDrop = 4;
constexpr int kTimeWidth = 82;
constexpr int kTimeHeight = 36;
constexpr int kTimeLift = 2;
constexpr int kButtonSize = 18;

// Takes the design's lengths, but for `middle`.
void Place(CTextLabel& label, int x, int middle, int width, int height) {
  label.GetView().SetSize(ScaleX(width), ScaleY(height));
  // `middle` comes from content_height() and is not scaled again. With a middle of 40 and a scaled
  // height of 36 the label's top is at 22.
  label.GetView().SetPosition({ScaleX(x), middle - ScaleY(height) / 2});
}

void Show(CTextLabel& label, TextView text, int size) {
  // An unchanged text is not set or fitted again on each tick.
  if (text == label.GetText()) return;
  label.SetText(text);
  // The design's size is passed each time, not the size that an earlier text was shrunk to.
  ShrinkToFit(label, ScaleY(size), label.GetView().GetWidth(), label.GetView().GetHeight());
}

}  // namespace

CClock::CClock(CView& parent)
    : CPressableWidget(parent),
      time_(AddLineLabel(GetContentView(), kTimeTextSize)),
      date_(AddLineLabel(GetContentView(), kDateTextSize)),
      weekday_(AddLineLabel(GetContentView(), kDateTextSize)),
      button_(Create<CItemButton>(GetContentView())),
      timer_(CTimerManager::Instance().AddCallbackTimer(1, [this] { Tick(); })) {
  style().text[Look::kNormal] = gfx::kWhite;
  SetEnabled(true);
  button_.ApplyAttributes(Box(kDateWidth + kTimeWidth, 0, kButtonSize, kButtonSize).Scaled());
  button_.MakePartOf(*this, [this](const WidgetReport& report) {
    if (report.event == WidgetEvent::kActivated) Activate();
  });
}

CView& CClock::GetChildHost() { return date_.GetView(); }

void CClock::ReadAttributes(const Layout&) {
  // Without a font in the style the labels keep the one they have.
  if (!style().font) return;
  for (CTextLabel* label : {&time_, &date_, &weekday_}) label->EditStyle().font = *style().font;
}

void CClock::ArrangeParts() {
  const int height = content_height();
  // At a scale of 1 and a height of 40, the date is centred on 14, the weekday on 30 and the time
  // on 18.
  Place(date_, 0, height / 4 + ScaleY(kDateDrop), kDateWidth, kDateHeight);
  Place(weekday_, 0, height / 4 + height / 2, kDateWidth, kDateHeight);
  Place(time_, kDateWidth, height / 2 - ScaleY(kTimeLift), kTimeWidth, kTimeHeight);
  // Fills the labels as soon as they have a size, without waiting for the timer.
  Tick();
}

void CClock::Tick() {
  uefi::Time now{};
  // A clock that cannot be read keeps what it shows.
  if (IsError(uefi::Runtime().GetTime(&now, nullptr))) return;
  Show(date_, ValueToText(now, ValueKind::kDate), kDateTextSize);
  Show(time_, ValueToText(now, ValueKind::kHoursMinutes), kTimeTextSize);
  Show(weekday_, Words().weekdays[DayOfWeek(now.year, now.month, now.day)], kDateTextSize);
}

void CClock::SetState(WidgetState state) {
  CPressableWidget::SetState(state);
  button_.SetState(state);
}

void CClock::Activate() { ReportIfEnabled({WidgetEvent::kActivated}); }

// Hover is tested before focus, so a clock with both looks hovered.
void CClock::UpdateStateColours() {
  // It tells the time as clearly when it is disabled.
  const Look look = IsHovered() ? Look::kHovered : IsFocused() ? Look::kFocused : Look::kNormal;
  for (CTextLabel* label : {&time_, &date_, &weekday_})
    label->GetView().SetForegroundColour(style().text.Nearest(look));
  // The clock's icon for the look is given to the button as its image.
  button_.ApplyAttributes(attr::Image(style().icon.Nearest(look)));
}

}  // namespace gui
