/*
 * Lays out groups of hardware readings and renews their texts one at a time. Each tick of the
 * panel's timer runs RefreshMonitorPanelStep, which stores one text in the shared state; the cells
 * read their texts from there when the panel is refreshed after a full round. The groups decide
 * where a reading stands, kRefreshOrder when it is taken, and SlotOf connects the two.
 */
#include "frontend/pages/monitor_panel.h"

#include <array>
#include <span>

#include "frontend/monitor/board_info.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/pointer_device.h"
#include "platform/uefi/protocols.h"
#include "strings/monitor.h"

namespace frontend {
namespace {

using enum BoardInfoItem;

struct Reading {
  uefi::StringId label;
  BoardInfoItem item;
};

struct Group {
  uefi::StringId title;
  std::span<const Reading> readings;
};

// Taken in pairs, two to a row, so the order here is the order on screen. The fifth reading has a
// row to itself.
constexpr Reading kCpuReadings[] = {
    {str::kMonitorCpuFrequency, kProcessorClock}, {str::kMonitorCpuTemperature, kCpuTemperature},
    {str::kMonitorApuFrequency, kReferenceClock}, {str::kMonitorRatio, kMultiplier},
    {str::kMonitorCoreVoltage, kCoreVoltage},
};
constexpr Reading kMemoryReadings[] = {
    {str::kMonitorMemoryFrequency, kMemoryClock},
    {str::kMonitorMemoryVoltage, kMemoryVoltage},
    {str::kMonitorCapacity, kMemorySize},
};
constexpr Reading kVoltageReadings[] = {
    {str::kMonitor12V, kRail12V},
    {str::kMonitor5V, kRail5V},
    {str::kMonitor3V3, kRail3V3},
};
constexpr std::array<Group, 3> kGroups{{
    {str::kMonitorCpu, kCpuReadings},
    {str::kMonitorMemory, kMemoryReadings},
    {str::kMonitorVoltage, kVoltageReadings},
}};

// The order in which the readings are taken.
constexpr std::array kRefreshOrder = {kProcessorClock, kCpuTemperature, kReferenceClock, kCoreVoltage,
                                      kMultiplier,     kMemoryClock,    kMemoryVoltage,  kMemorySize,
                                      kRail12V,        kRail5V,         kRail3V3};
constexpr uint8_t kTicksPerStep = 2;

constexpr int kWidth = 178;
constexpr int kInset = 8;
constexpr int kCellWidth = 78;
constexpr int kWideCellWidth = 2 * kCellWidth;
constexpr int kTitleHeight = 20;
constexpr int kRowHeight = 40;
constexpr int kLineHeight = 16;
constexpr int kGroupGap = 12;

constexpr Layout kGroupTitle = theme::kHeading + attr::TextSize(15);
constexpr Layout kCellLabel = theme::kCaption;
constexpr Layout kCellValue = theme::kLabel + attr::TextSize(13);
constexpr Layout kTicking = attr::TimerTicks(kTicksPerStep);

// The values are indexed by place in kRefreshOrder, not by place in a group. Until a reading first
// succeeds, its cell says that it is not available.
struct MonitorPanel {
  MonitorPanel() { values.fill(Text(kNotAvailable)); }

  std::array<Text, kRefreshOrder.size()> values;
  // The next reading to take. It equals the size of kRefreshOrder between the last reading of a
  // round and the tick that shows the round.
  size_t position = 0;
  Weak<UiNode> panel;
};

MonitorPanel& State() { return StateOf<Lifetime::kRun, MonitorPanel>(); }

// kMultiplier, for example, has slot 4, though it is the fourth reading of its group. An item
// missing from kRefreshOrder would give the array's size, one past the last value, so each reading
// added to a group has to be added there too.
size_t SlotOf(BoardInfoItem item) { return std::ranges::find(kRefreshOrder, item) - kRefreshOrder.begin(); }

// A label over its value. A group with an odd count gives its last reading the whole width.
PageItemDesc Cell(const Reading& reading, int x, int y, int width) {
  // The slot is fixed at building, while the text is looked up again at each refresh.
  const size_t slot = SlotOf(reading.item);
  return Panel()
      .At(x, y, width, kRowHeight)
      .Holding({
          Label(reading.label, kCellLabel).At(0, 2, width, kLineHeight),
          Label([slot] { return State().values[slot]; }, kCellValue).At(0, 2 + kLineHeight + 2, width, kLineHeight + 2),
      });
}

}  // namespace

PageItemDesc HardwareMonitorPanel(int x, int y) {
  // The height of 0 holds only until the groups are laid out; the sum is set at the end.
  PageItemDesc panel = Panel(kTicking).At(x, y, kWidth, 0).Named(State().panel).OnTick(RefreshMonitorPanelStep);
  int top = 0;
  bool first = true;
  for (const Group& group : kGroups) {
    if (group.readings.empty()) continue;
    // True for the first group only, which gets no line above it.
    if (!std::exchange(first, false)) {
      panel.Holding({Fill(theme::kHairline).At(kInset, top, kWidth - 2 * kInset, 1)});
      top += kGroupGap;
    }
    panel.Holding({Label(group.title, kGroupTitle).At(kInset, top, kWidth - 2 * kInset, kTitleHeight)});
    top += kTitleHeight + 4;
    for (size_t i = 0; i < group.readings.size(); i += 2) {
      // With five readings, i = 4 is alone and takes both cells' width, 156.
      const bool alone = i + 1 == group.readings.size();
      panel.Holding({Cell(group.readings[i], kInset, top, alone ? kWideCellWidth : kCellWidth)});
      if (!alone) panel.Holding({Cell(group.readings[i + 1], kInset + kCellWidth, top, kCellWidth)});
      top += kRowHeight;
    }
    top += kGroupGap;
  }
  // The processor's group takes 24 + 3 * 40 + 12 = 156. The other two have two rows each and a
  // line above, 12 + 24 + 80 + 12 = 128 apiece, which makes 412.
  panel.With(attr::Height(top));
  return panel;
}

// Takes one reading per call, which spreads the cost of a round over many ticks. Calls that find
// the pointer busy do not advance the round. Of the others, the first eleven fill the values, and
// the twelfth shows them and takes the first reading again.
void RefreshMonitorPanelStep() {
  MonitorPanel& state = State();
  // While the pointer's driver is busy, a reading would only hold it up; the next tick tries again.
  if (auto* pointer = uefi::LocateProtocol<uefi::PointerDeviceProtocol>(); pointer && pointer->IsBusy(pointer)) return;
  // The panel shows a whole round of readings at once, and the next round begins in the same tick.
  if (state.position == kRefreshOrder.size()) {
    if (UiNode* panel = state.panel.get()) Refresh(*panel);
    state.position = 0;
  }
  // A reading that fails leaves the former text in place. The position moves on all the same, so
  // one failing item does not hold up the rest.
  if (std::optional<BoardInfo> reading = GetBoardInfoText(kRefreshOrder[state.position])) {
    state.values[state.position] = std::move(reading->text);
  }
  ++state.position;
}

}  // namespace frontend
