/*
 * Plays keys and clicks into a CValueEditBox and checks the text it shows, the values it commits
 * and the events it reports. AddBox binds a value and its limits to a new box and gives it the
 * focus, so that the keys from Play arrive there. The results are read from the box itself and
 * from the fixture's chosen and events lists, which go on growing until a test clears them. Where
 * a test must act in the middle of an edit, it hooks on_report, which runs while the box is still
 * handling the key.
 */
#include "gui/widgets/value_edit_box.h"
#include "tests/host/widgets/widget_test.h"

namespace gui {
namespace {

using enum ValueKind;
using enum NumberDisplay;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class EditBox : public WidgetTest {
 protected:
  CValueEditBox& AddBox(ValueKind kind, Value value, WidgetData limits, const Layout& more = {}) {
    // The position moves down before it is used, so the first box stands at y 40 and the next at
    // 80. With a height of 28 they do not overlap, which the pixel comparison of two boxes below
    // relies on.
    auto& box = AddOwned<CValueEditBox>(Box(100, next_y_ += 40, 250, 28) + theme::kEditBox + more);
    Bind(box, kind, std::move(value), std::move(limits));
    Focus(box);
    return box;
  }

 private:
  int next_y_ = 0;
};

TEST_F(EditBox, NumbersAreTypedSteppedAndChecked) {
  const sim::Step clear = sim::Repeat(20, sim::kBackspace);
  const NumberLimits byte{0, 255, 1, kUnsignedDecimal};
  // The limits hold bare bits: -100 is stored as 156, and the box must read it back as signed for
  // kInt8. The case that steps down from -99 stops at -100 only if it does.
  const NumberLimits around_zero{static_cast<uint8_t>(-100), 100, 1, kSignedDecimal};
  // Typed numbers snap down to the steps counted from the minimum: with a minimum of 3 and a step
  // of 5, 14 becomes 3 + 2 * 5 = 13. Stepping with + and - stops at a limit instead of wrapping,
  // also for the 64-bit value -2, which is 18446744073709551614 and has no room for another step
  // of 2.
  const struct {
    ValueKind kind;
    NumberLimits limits;
    int64_t value;
    sim::Steps keys;
    Text shown;
    Value committed;  // None: the input is refused.
  } cases[] = {
      {kUint8, {3, 99, 5, kUnsignedDecimal}, 8, {clear, u"14"}, u"13", 13},
      {kUint8, byte, 7, {clear, u"256"}, u"7", {}},
      {kUint8, byte, 7, {clear}, u"0", 0},
      {kUint8, byte, 7, {u"x123"}, u"7", {}},
      {kUint8, byte, 255, {u"+"}, u"255", 255},
      {kUint8, byte, 0, {u"-"}, u"0", 0},
      {kUint8, {10, 99, 1, kUnsignedDecimal}, 20, {clear, u"5"}, u"20", {}},
      {kUint16, {0, 0xFFF, 1, kHexadecimal}, 1, {u"ag"}, u"1A", 0x1A},
      {kInt8, around_zero, 1, {u"--"}, u"-1", -1},
      {kInt8, around_zero, -99, {u"--"}, u"-100", -100},
      {kUint64, {0, UINT64_MAX, 2, kUnsignedDecimal}, -2, {u"+"}, u"18446744073709551614", -2},
  };
  for (const auto& [kind, limits, value, keys, shown, committed] : cases) {
    SCOPED_TRACE(Narrow(shown));
    const CValueEditBox& box = AddBox(kind, value, limits);
    // Both lists still hold what earlier cases left, and would spoil the count of refusals.
    events.clear();
    chosen.clear();
    Play({keys, sim::kEnter});
    EXPECT_EQ(box.GetShownText(), shown);
    EXPECT_EQ(chosen, committed.empty() ? std::vector<Value>() : std::vector{committed});
    EXPECT_EQ(std::ranges::count(events, WidgetEvent::kInvalidInput), committed.empty() ? 1 : 0);
  }
}

TEST_F(EditBox, ATextKeepsToItsLengths) {
  const CValueEditBox& box = AddBox(kText, u"abc", TextLimits{2, 6});
  Play({sim::Shift(sim::kTab), u" -dXYZ", sim::kEnter});
  EXPECT_THAT(chosen, ElementsAre(Value(u"abc -d")));

  // Five backspaces leave "a", which is shorter than the minimum of 2. The input is refused, the
  // committed text comes back and no second value is chosen.
  Play({sim::Repeat(5, sim::kBackspace), sim::kEnter});
  EXPECT_EQ(box.GetShownText(), u"abc -d");
  EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(EditBox, CommitOnLeaveReplacesTheValueAndCommitsOnAClickElsewhere) {
  AddBox(kUint8, 200, NumberLimits{0, 255, 1, kUnsignedDecimal}, attr::CommitOnLeave(true));
  // The old value is not deleted first: had the keys been appended, 20042 would be out of range
  // and refused.
  Play({u"42", sim::Click(900, 700)});
  EXPECT_THAT(chosen, ElementsAre(Value(42)));

  AddBox(kText, u"1.20", TextLimits{0, 8}, attr::CommitOnLeave(true));
  std::vector<uint64_t> flags;
  on_report = [&](const WidgetReport&) { flags.push_back(TextCommitFlags()); };
  Play({u"+-", sim::kEnter});
  EXPECT_THAT(flags, ElementsAre(kCommittedByPlus, kCommittedByMinus, 0));
}

TEST_F(EditBox, APasswordDrawsOnlyStarsAndEnterMovesOn) {
  CValueEditBox& box = AddBox(kPassword, u"", TextLimits{0, 20});
  // A plain text box holding four stars serves as the reference picture for the password, which
  // ends up four characters long.
  CValueEditBox& stars = AddBox(kText, u"****", TextLimits{0, 20});
  Text entered;
  on_report = [&](const WidgetReport& report) {
    // The report points at the typed character, so the owner can veto a key by overwriting it. The
    // event is tested first because only then is the pointer read.
    if (report.event == WidgetEvent::kPasswordKey && *report.character == u'!') *report.character = kRefusedCharacter;
    if (report.event == WidgetEvent::kPasswordEntered) entered = report.value.text();
  };
  Focus(box);
  Play({u"s3!-cX", sim::kBackspace, sim::kEnter});
  EXPECT_EQ(entered, u"s3-c");
  EXPECT_TRUE(stars.IsFocused());

  // The two boxes can only match pixel for pixel if neither has the look of the focus.
  CFocusManager::Instance().KillFocus();
  Settle();
  const gfx::IntRect area = box.GetView().GetBounds();
  const int below = stars.GetView().GetY() - box.GetView().GetY();
  // Without this check, two areas where nothing was drawn would also compare as equal.
  EXPECT_GT(firmware.screen.Count(theme::kField, area.left, area.top, area.width(), area.height()), 0u);
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x)
      ASSERT_EQ(firmware.screen.Pixel(x, y), firmware.screen.Pixel(x, y + below));
  }

  // A box that was emptied but not committed shows its stored text again once the focus has gone.
  box.SetBoundValue(u"abc");
  Focus(box);
  Play({sim::Repeat(3, sim::kBackspace)});
  EXPECT_EQ(box.GetShownText(), u"");
  Focus(stars);
  EXPECT_EQ(box.GetShownText(), u"***");
}

TEST_F(EditBox, OutlivesAnOwnerThatRemovesIt) {
  for (const WidgetEvent last : {WidgetEvent::kEditStarted, WidgetEvent::kInvalidInput}) {
    // The 0 is appended to 30, and 300 is above the limit, so Enter leads to kInvalidInput. With
    // kEditStarted the view goes earlier, and the keys that follow must cope with its absence.
    const Weak<CView> view = &AddBox(kUint8, 30, NumberLimits{0, 255, 1, kUnsignedDecimal}).GetView();
    on_report = [&](const WidgetReport& report) {
      if (report.event == last) view->RemoveFromParent();
    };
    Play({u"0", sim::kEnter});
    EXPECT_FALSE(view);
    EXPECT_THAT(events, Contains(last));
    EXPECT_THAT(chosen, IsEmpty());
  }
}

}  // namespace
}  // namespace gui
