// The front end's handlers of the engine's date and time controls, as the text-mode setup drives them.
#include "frontend/dialogs/date_time_handlers.h"

#include "frontend/dialogs/date_time_dialog.h"
#include "platform/uefi/system_table.h"
#include "tests/host/pages/pages_test.h"

namespace frontend {
namespace {

using engine::ControlActionKind;
using engine::ControlActionRecord;
using engine::ControlType;
using engine::DateTimeControl;

// The helpers keep no state of their own. Each case passes its control in, while the time itself
// lives in the firmware's clock, so a case reads the clock back to see whether a handler has
// stored anything.
class DateTimeHandlersTest : public PagesTest {
 protected:
  // Builds the control from a fresh record and marks it active, because the handlers refuse keys
  // for a control that is not. The default period of 0 suits the cases that send no ticks.
  static DateTimeControl Control(ControlType type, uint8_t refresh_ticks = 0) {
    auto record = MakeRef<engine::ControlRecord>();
    record->type = type;
    record->refresh_period = refresh_ticks;
    DateTimeControl control = engine::MakeDateTimeControl(record);
    control.active = true;
    return control;
  }

  // Picks the handler by the record's type: kDate goes to the date handler and any other type to
  // the time handler. A numeric control must therefore be given to NumericHandleAction directly.
  static Status Key(DateTimeControl& control, sim::Key key) {
    const ControlActionRecord action{.kind = ControlActionKind::kKey, .key = key};
    return control.record->type == ControlType::kDate ? DateHandleAction(control, action)
                                                      : TimeHandleAction(control, action);
  }

  // Sends one key per character and returns the status of the last one alone; what earlier keys
  // returned is lost. Empty text gives kSuccess.
  static Status Type(DateTimeControl& control, TextView digits) {
    Status status = Status::kSuccess;
    for (const char16_t digit : digits) status = Key(control, sim::CharKey(digit));
    return status;
  }

  static Status Tick(DateTimeControl& control) { return TimeHandleAction(control, {ControlActionKind::kTick}); }

  // Uses EXPECT_OK because the fatal ASSERT form cannot be used in a function that returns a
  // value. After a failed read the case goes on with whatever the zeroed structure holds.
  static uefi::Time Clock() {
    uefi::Time now{};
    EXPECT_OK(uefi::Runtime().GetTime(&now, nullptr));
    return now;
  }

  // Starts from the current time so that the date and the remaining fields go back unchanged. A
  // failed ASSERT_OK leaves this helper only, not the case that called it.
  static void SetClock(uint8_t hour, uint8_t minute, uint8_t second) {
    uefi::Time now = Clock();
    now.hour = hour, now.minute = minute, now.second = second;
    ASSERT_OK(uefi::Runtime().SetTime(&now));
  }
};

TEST_F(DateTimeHandlersTest, TypedDigitsKeepTheLastTwoAndEnterStoresThem) {
  SetClock(9, 30, 0);
  DateTimeControl time = Control(ControlType::kTime);
  // The third digit pushes out the first, so 1, 2, 3 leaves 23. The clock stays at 9 until Enter
  // stores the field.
  EXPECT_OK(Type(time, u"123"));
  EXPECT_EQ(time.digits, u"23");
  EXPECT_EQ(Clock().hour, 9);

  // Enter writes 23 as the hour, ends editing and moves on from field 0 to field 1, the minutes.
  EXPECT_OK(Key(time, sim::kEnter));
  EXPECT_EQ(Clock().hour, 23);
  EXPECT_EQ(time.field, 1);
  EXPECT_FALSE(time.editing);

  EXPECT_OK(Type(time, u"7"));
  EXPECT_OK(Key(time, sim::kEscape));  // Drops what was typed.
  // With nothing typed any more, a second Escape is not handled. The minute is still 30, so the 7
  // never reached the clock.
  EXPECT_EQ(Key(time, sim::kEscape), Status::kUnsupported);
  EXPECT_EQ(Clock().minute, 30);
}

TEST_F(DateTimeHandlersTest, FieldsWrapAndSoDoTheirValues) {
  SetClock(10, 59, 0);
  DateTimeControl time = Control(ControlType::kTime);
  // Going back from field 0 wraps to field 2. The two Tabs after it go from 2 to 0 and then to 1,
  // the minutes.
  EXPECT_OK(Key(time, sim::Shift(sim::kTab)));
  EXPECT_EQ(time.field, 2);
  EXPECT_OK(Key(time, sim::kTab));
  EXPECT_OK(Key(time, sim::kTab));
  // The minute goes from 59 to 0 without a carry, so the hour stays 10; minus then wraps it back
  // to 59.
  EXPECT_OK(Key(time, sim::CharKey(u'+')));
  EXPECT_EQ(Clock().minute, 0);
  EXPECT_EQ(Clock().hour, 10);
  EXPECT_OK(Key(time, sim::CharKey(u'-')));
  EXPECT_EQ(Clock().minute, 59);
  EXPECT_EQ(time.cursor_mark, engine::kNoCursorMark);
}

TEST_F(DateTimeHandlersTest, AYearKeepsItsLastFourDigits) {
  DateTimeControl date = Control(ControlType::kDate);
  date.field = 2;
  // The fifth digit shifts the buffer from 2024 to 0245, yet its key returns kUnsupported.
  EXPECT_EQ(Type(date, u"20245"), Status::kUnsupported);
  EXPECT_EQ(date.digits, u"0245");
}

TEST_F(DateTimeHandlersTest, AReadOnlyOrUnfocusedControlIgnoresKeys) {
  SetClock(8, 0, 0);
  DateTimeControl time = Control(ControlType::kTime);
  // Each flag is tried with the other one permitting keys, so either must be enough to block them.
  // A plus that got through would have made the hour 9.
  time.read_only = true;
  EXPECT_EQ(Key(time, sim::CharKey(u'+')), Status::kUnsupported);
  time.read_only = false;
  time.active = false;
  EXPECT_EQ(Key(time, sim::CharKey(u'+')), Status::kUnsupported);
  EXPECT_EQ(Clock().hour, 8);
}

TEST_F(DateTimeHandlersTest, TheRefreshCountsDownUnlessTheControlIsEdited) {
  DateTimeControl time = Control(ControlType::kTime, 2);
  // With a period of 2, the first tick reports kUnsupported and the second kSuccess, after which
  // the countdown is back at 2.
  EXPECT_EQ(Tick(time), Status::kUnsupported);
  EXPECT_OK(Tick(time));
  EXPECT_EQ(time.countdown, 2);
  // A tick during editing does not count at all: the countdown stays at 2 instead of dropping to
  // 1.
  time.editing = true;
  EXPECT_EQ(Tick(time), Status::kUnsupported);
  EXPECT_EQ(time.countdown, 2);
  DateTimeControl still = Control(ControlType::kNumeric);
  EXPECT_EQ(NumericHandleAction(still, {ControlActionKind::kTick}), Status::kUnsupported);
  EXPECT_EQ(NumericHandleAction(still, {ControlActionKind::kKey, sim::kEnter}), Status::kUnsupported);
}

TEST_F(DateTimeHandlersTest, SetupEntryPutsTheHandlersIn) {
  PatchDateTimeControls();
  EXPECT_EQ(engine::DateControlMethods().handle_action, DateHandleAction);
  // The date control draws through the stub, while the time control must have some other draw
  // method.
  EXPECT_EQ(engine::DateControlMethods().draw, ControlDrawStub);
  EXPECT_EQ(engine::TimeControlMethods().handle_action, TimeHandleAction);
  EXPECT_NE(engine::TimeControlMethods().draw, ControlDrawStub);
  EXPECT_EQ(engine::NumericControlMethods().handle_action, NumericHandleAction);
}

TEST(DateTimeDialog, KeepsTheDayWithinItsMonthWhicheverFieldChanged) {
  // 2024 is a leap year, so 29 February stands; in 2023 the day is cut to 28. Years are held
  // between 1998 and 2097, so 2500 becomes 2097 and 1970 becomes 1998.
  uefi::Time time{.year = 2024, .month = 2, .day = 29};
  KeepDialogDateValid(time);
  EXPECT_EQ(time.day, 29);
  time.year = 2023;
  KeepDialogDateValid(time);
  EXPECT_EQ(time.day, 28);
  time.year = 2500;
  KeepDialogDateValid(time);
  EXPECT_EQ(time.year, 2097);
  time.year = 1970;
  KeepDialogDateValid(time);
  EXPECT_EQ(time.year, 1998);
}

// A clock that takes no time: the dialog says so and stays open, so that nothing is lost without a word.
TEST_F(DateTimeHandlersTest, AClockThatRefusesTheTimeIsReported) {
  // The clock starts to fail only after the dialog has opened, just before the Enter that sets the
  // time. The next Enter dismisses the message, the title proves that the dialog is still there,
  // and Escape leaves it.
  Given({sim::Steps(6, sim::kTab), [this] { machine.rtc.status = Status::kDeviceError; }, sim::kEnter,
         [] { EXPECT_TRUE(Shows(u"The date and time could not be set.")); }, sim::kEnter,
         [] { EXPECT_TRUE(Shows(u"System Date & Time setting")); }, sim::kEscape});
  OpenDateTimeDialog();
}

}  // namespace
}  // namespace frontend
