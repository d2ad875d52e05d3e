/*
 * Shows the live readings: processor temperature with its history, voltage and board temperature,
 * fans, and the fan curve. Each figure is a label bound to a Reading in the run's state, and
 * Reading::Take() fetches a new value and redraws that label. The history widget's timer drives
 * EasyTick(), which takes one table entry per tick and does the rest of the work at the end of
 * each round. Entering the page calls ReadAllSensors() and then RefreshFanSpinners(), which works
 * from the stored speeds.
 */
#include "frontend/pages/easy/sensor_cards.h"

#include <array>

#include "frontend/fans/fan_profiles.h"
#include "frontend/monitor/board_info.h"
#include "frontend/pages/easy/card.h"
#include "frontend/pages/fans/fan_control_page.h"
#include "gui/fan/curve_preview.h"
#include "gui/widgets/busy_indicator.h"
#include "platform/base/lifetime.h"
#include "strings/easy.h"

namespace frontend {
namespace {

struct EasyValue {
  BoardInfoItem item;
  uefi::StringId name;
};

// The fans come first.
constexpr std::array kEasyValues = {
    EasyValue{BoardInfoItem::kCpuFan, str::kEasyCpuFan},
    EasyValue{BoardInfoItem::kFirstChassisFan, str::kEasyFirstChassisFan},
    EasyValue{BoardInfoItem::kSecondChassisFan, str::kEasySecondChassisFan},
    EasyValue{BoardInfoItem::kCoreVoltage, str::kEasyCoreVoltage},
    EasyValue{BoardInfoItem::kBoardTemperature, str::kEasyBoardTemperature},
};

constexpr uint32_t kSlowFanRpm = 1000;
constexpr uint8_t kTicksPerSecond = 10;

// The curve is drawn in a plot that leaves a margin within its widget.
constexpr int kPlotWidth = 236;
constexpr int kPlotHeight = 143;
constexpr gui::Position kPlotMargin = {17, 13};
constexpr gui::Position kPlot = {50, 58};

constexpr gui::CurveDisplay kHistoryDisplay = {.shows_curve = false, .full_scale = 100};
constexpr gui::CurveDisplay kCurveDisplay = {.shows_curve = true, .full_scale = 100};

constexpr Layout kHistoryBox = Box(CardPlace::kPadding, 32, 200, 80);
constexpr Layout kHistory = kHistoryBox + attr::CurveStyle(&kHistoryDisplay) + attr::TimerTicks(kTicksPerSecond);
// The widget is the plot plus its margin on every side: it starts at 50 - 17 = 33 and 58 - 13 =
// 45, and measures 236 + 2 * 17 = 270 by 143 + 2 * 13 = 169. Change the plot or the margin and the
// size given here must follow.
constexpr Layout kPreview = Box(kPlot.x - kPlotMargin.x, kPlot.y - kPlotMargin.y, 270, 169) +
                            attr::CurveStyle(&kCurveDisplay) + attr::LineColour(theme::kAccent) +
                            attr::CurveOffsetX(kPlotMargin.x) + attr::CurveOffsetY(kPlotMargin.y);
constexpr Layout kTemperatureFigure = kCardFigure + attr::TextSize(28);
constexpr Layout kRightFigure = kCardFigure + attr::LabelAlign(Align::kEnd);
constexpr Layout kFanName = theme::kLabel + attr::TextColour(theme::kSoftText);
constexpr Layout kFanControlButton = theme::kDialogButton + attr::TextSize(kCardTextSize) + attr::MarginX(4);

struct Reading {
  void Take(BoardInfoItem item) {
    // If no value comes back, the previous one stays on show; before the first success that is the
    // "not available" text.
    if (std::optional<BoardInfo> fresh = GetBoardInfoText(item)) info = std::move(*fresh);
    // A reading can be taken before its label exists; the value is then stored and shown later.
    if (label) Refresh(*label);
  }

  BoardInfo info = {.text = Text(kNotAvailable)};
  Weak<UiNode> label;
};

struct Sensors {
  std::array<Reading, kEasyValues.size()> values;
  // The entry of `values` and of kEasyValues that the next tick takes.
  size_t position = 0;
  Reading cpu_temperature;
  std::array<Weak<UiNode>, uefi::kFanCount> spinners;
  Weak<UiNode> history;
  Weak<UiNode> preview;
};

Sensors& State() { return StateOf<Lifetime::kRun, Sensors>(); }

// The label keeps a reference to the reading, so the reading must stay where it is for as long as
// the page lives. Those in State() do.
PageItemDesc Figure(Reading& reading, LayoutRef style) {
  return Label([&reading] { return reading.info.text; }, style).Named(reading.label);
}

// Feeds the same moment to both displays: the number in degrees goes into the history, the
// formatted text into the figure above it.
void SampleCpuTemperature() {
  Sensors& state = State();
  if (auto* history = state.history->WidgetAs<gui::CCurvePreview>()) {
    history->AppendSample(static_cast<uint16_t>(ReadMonitorValue(MonitorValue::kCpuDegrees)));
  }
  state.cpu_temperature.Take(BoardInfoItem::kCpuTemperature);
}

void EasyTick() {
  Sensors& state = State();
  state.values[state.position].Take(kEasyValues[state.position].item);
  state.position = (state.position + 1) % kEasyValues.size();
  // With five entries the position returns to 0 on every fifth tick. Only then are the spinners
  // set, from speeds all read in this round, and the temperature sampled, so the history gains one
  // point per round.
  if (state.position != 0) return;
  RefreshFanSpinners(true);
  SampleCpuTemperature();
}

}  // namespace

PageItemDesc TemperatureCard() {
  Sensors& state = State();
  return Card(grid::kTemperature, art::kCardTemperature, str::kEasyCpuTemperature)
      .Holding({
          Picture(art::kHistoryGrid).With(kHistoryBox),
          Item<gui::CCurvePreview>(kHistory).OnTick(EasyTick).Named(state.history),
          Figure(state.cpu_temperature, kTemperatureFigure).At(24, 35, 120, 36),
      });
}

PageItemDesc ReadingsCard() {
  constexpr int kWidth = grid::kReadings.inner_width();
  PageItemDesc card = Card(grid::kReadings);
  card.Holding({Fill(theme::kBand).At(CardPlace::kPadding, 60, kWidth, 1)});
  // The two entries that follow the fans in kEasyValues. The first takes y 10 to 52 and the second
  // 68 to 110, with the dividing line at 60 between them.
  for (int y = 10; const size_t index : {uefi::kFanCount, uefi::kFanCount + 1}) {
    card.Holding({
        Label(kEasyValues[index].name, theme::kCaption).At(CardPlace::kPadding, y, kWidth + 8, 18),
        Figure(State().values[index], kCardFigure).At(CardPlace::kPadding, y + 18, kWidth, 24),
    });
    y += 58;
  }
  return card;
}

PageItemDesc FansCard() {
  constexpr int kPitch = 68;
  PageItemDesc card = Card(grid::kFans, art::kCardFans, str::kFanProfile);
  // The fan's number indexes the table, the readings and the spinners alike, so the first
  // kFanCount rows of kEasyValues must be the fans. Row 1 starts at 34 + 68 = 102.
  for (int fan = 0; fan < int{uefi::kFanCount}; ++fan) {
    const int y = kCardContentTop + fan * kPitch;
    card.Holding({
        Fill(theme::kBand).At(CardPlace::kPadding, y, grid::kFans.inner_width(), 1).OnlyIf(fan > 0),
        Item<gui::CBusyIndicator>().At(CardPlace::kPadding, y + 19, 31, 31).Named(State().spinners[fan]),
        Label(kEasyValues[fan].name, kFanName).At(58, y + 12, 118, 44),
        Figure(State().values[fan], kRightFigure).At(176, y + 12, 100, 44),
    });
  }
  return card;
}

PageItemDesc FanCurveCard() {
  return Card(grid::kFanCurve, art::kCardCurve, str::kFanCurveTitle)
      .Holding(CurveScales(kPlot, kPlotWidth, kPlotHeight))
      .Holding({
          Picture(art::kCurveGrid).At(kPlot.x, kPlot.y, kPlotWidth + 1, kPlotHeight + 1),
          Item<gui::CCurvePreview>(kPreview).Named(State().preview),
          FanControlButton(str::kEasyFanControl, kFanControlButton).At(305, 150, 93, 52),
      });
}

// Leaves `position` alone, so the ticks go on from where they were. Each call also adds a point to
// the history.
void ReadAllSensors() {
  for (size_t i = 0; i < kEasyValues.size(); ++i) State().values[i].Take(kEasyValues[i].item);
  SampleCpuTemperature();
}

// Works from the speeds last taken and does not ask the hardware.
void RefreshFanSpinners(bool animate) {
  for (size_t fan = 0; fan < uefi::kFanCount; ++fan) {
    auto* spinner = State().spinners[fan]->WidgetAs<gui::CBusyIndicator>();
    if (spinner == nullptr) continue;
    const uint32_t rpm = State().values[fan].info.fan_rpm;
    // A fan at 0 gets the picture of a stopped fan and is not run, whatever `animate` says. At 999
    // it turns slowly, at 1000 fast.
    spinner->SetStillImage(rpm == 0 ? art::kFanStopped : 0);
    spinner->SetBusyIndicatorSpeed(rpm < kSlowFanRpm ? gui::BusySpeed::kSlow : gui::BusySpeed::kFast);
    spinner->RunBusyIndicator(animate && rpm != 0);
  }
}

void RefreshFanCurvePreview() {
  // The weak reference is empty until the page is built, and this may be called before that.
  const UiNode* node = State().preview.get();
  auto* preview = node ? node->WidgetAs<gui::CCurvePreview>() : nullptr;
  if (preview == nullptr || PublishedFanProfiles().empty()) return;
  // The profile is scaled to the plot and not to the widget, since the margin is added by the
  // curve offsets in kPreview.
  preview->SetProfile(ScaleFanProfile(PublishedFanProfiles().front(), kPlotWidth, kPlotHeight));
}

}  // namespace frontend
