/*
 * Opens date and time pickers, works them by keys and by pointer, and checks the resulting text,
 * the reported events and where the focus stays. Open binds the time, focuses the picker and plays
 * Enter, so a test starts with the picker already open. A second Enter or a click on the set
 * button commits, while the other ways of closing leave the old value in place.
 */
#include "gui/widgets/picker.h"

#include "tests/host/widgets/widget_test.h"

namespace gui {
namespace {

using enum WidgetEvent;
using testing::ElementsAre;

class Picker : public WidgetTest {
 protected:
  template <typename Widget>
  Widget& Open(ValueKind kind, const uefi::Time& time) {
    auto& picker = AddOwned<Widget>(Box(100, 100, 240, 28) + theme::kPicker);
    Bind(picker, kind, time);
    Focus(picker);
    Play({sim::kEnter});
    return picker;
  }
};

// The day is active first; Right leads on to the month and then the year, and Left from the day to
// the year. A field wraps without carrying into the next: Up from 02/29 gives 02/01, and the year
// after 2100 is 1990. A day that the new month or year does not have is cut to its last one, so
// January 31 becomes February 28 in 2023.
TEST_F(Picker, DatesFollowTheCalendar) {
  const struct {
    uefi::Time date;
    sim::Steps keys;
    Text result;
  } cases[] = {
      {{2024, 2, 28}, {sim::kUp}, u"02/29/2024"},
      {{2024, 2, 28}, {sim::kUp, sim::kUp}, u"02/01/2024"},
      {{2100, 2, 28}, {sim::kUp}, u"02/01/2100"},
      {{2000, 2, 1}, {sim::kDown}, u"02/29/2000"},
      {{2023, 1, 31}, {sim::kRight, sim::kUp}, u"02/28/2023"},
      {{2024, 2, 29}, {sim::kLeft, sim::kUp}, u"02/28/2025"},
      {{2100, 12, 1}, {sim::kRight, sim::kUp, sim::kRight, sim::kUp}, u"01/01/1990"},
  };
  for (const auto& [date, keys, result] : cases) {
    auto& picker = Open<CDatePicker>(ValueKind::kDate, date);
    Play({keys, sim::kEnter});
    EXPECT_EQ(ValueToText(chosen.back(), ValueKind::kDate), result);
    EXPECT_EQ(picker.GetText(), result);
    // Every picker opens at the same place, so the old one must go before the next case.
    picker.GetView().RemoveFromParent();
  }
}

TEST_F(Picker, IsWorkedByPointer) {
  auto& picker = Open<CTimePicker>(ValueKind::kTime, {.hour = 23, .minute = 0, .second = 7});
  const sim::Step hour_up = sim::Click(130, 110);
  const sim::Step minute_down = sim::Click(194, 160);
  const sim::Step set = sim::Click(140, 185);
  const sim::Step cancel = sim::Click(240, 185);
  // The keys go on with the field that the pointer stepped.
  Play({hour_up, minute_down, sim::kDown, sim::kUp, sim::kUp, set});
  // The hour wraps from 23 to 0. The minute goes from 0 to 59 by pointer, then by keys to 58, 59
  // and 0, without touching the hour.
  EXPECT_EQ(picker.GetText(), u"00:00:07");
  EXPECT_EQ(picker.GetView().GetHeight(), 28);
  EXPECT_THAT(events, ElementsAre(kPickerOpened, kActivated, kPickerClosed));

  events.clear();
  Play({sim::kEnter, hour_up, cancel, sim::kEnter, hour_up, sim::Click(900, 700), sim::kEnter, sim::kEscape});
  EXPECT_THAT(events, ElementsAre(kPickerOpened, kActivated, kPickerClosed, kPickerOpened, kPickerClosed, kPickerOpened,
                                  kPickerClosed));
  // The cancel button still reports kActivated, but with an empty value. A click elsewhere and
  // Escape only close the picker.
  EXPECT_TRUE(chosen.back().empty());
  EXPECT_EQ(picker.GetText(), u"00:00:07");
}

TEST_F(Picker, KeepsTheFocusWhileOpen) {
  auto& next = AddOwned<CItemButton>(Box(100, 300, 100, 30) + theme::kDialogButton);
  // The focus needs another place it could go to, or the test would prove nothing.
  next.RegisterFocus();
  auto& picker = Open<CDatePicker>(ValueKind::kDate, {2024, 1, 31});
  // Tab goes round the fields as Right does; the keys that would take the focus elsewhere stay here.
  Play({sim::kTab, sim::kUp, sim::Shift(sim::kTab), sim::kDown, sim::kHome, sim::kEnd, sim::kPageDown});
  EXPECT_TRUE(picker.IsOpen());
  EXPECT_FALSE(next.IsFocused());
  Play({sim::kEnter});
  EXPECT_EQ(picker.GetText(), u"02/28/2024");
}

TEST_F(Picker, OutlivesAnOwnerThatRemovesIt) {
  const Weak<CView> view = &Open<CDatePicker>(ValueKind::kDate, {2024, 1, 1}).GetView();
  // Hooked up only after the picker is open, so it is the first report after the click that
  // removes the view.
  on_report = [&](const WidgetReport&) { view->RemoveFromParent(); };
  Play({sim::Click(140, 185)});
  EXPECT_FALSE(view);
}

}  // namespace
}  // namespace gui
