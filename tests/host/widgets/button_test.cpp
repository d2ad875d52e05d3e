/*
 * Plays keys and pointer moves to the button widgets and checks what they report. The fixture
 * gathers the reports in two lists: `events` holds their kinds and `chosen` the values that came
 * with a choice. A widget only asks: its state or bound value stays as it is until the test, in
 * the role of the page, sets a new one.
 */
#include "gui/widgets/icon_text_button.h"
#include "gui/widgets/image_toggle_button.h"
#include "gui/widgets/item_button.h"
#include "gui/widgets/toggle_switch.h"
#include "tests/host/widgets/widget_test.h"

namespace gui {
namespace {

using enum WidgetEvent;
using testing::ElementsAre;
using testing::IsEmpty;

using Button = WidgetTest;

TEST_F(Button, ReportsFocusHoverAndActivation) {
  auto& button = AddOwned<CItemButton>(Box(100, 100, 140, 35) + theme::kDialogButton + attr::ReportHover(true));
  Focus(button);
  Play({sim::kEnter, sim::MoveTo(110, 110), sim::MoveTo(120, 110), sim::MoveTo(10, 10)});
  // The first kHoverEnded comes before any pointer step. Moving from 110 to 120 stays within the
  // button and reports nothing.
  EXPECT_THAT(events, ElementsAre(kFocusGained, kHoverEnded, kActivated, kPointerEntered, kHoverEnded));

  Play({sim::MoveTo(110, 110)});
  button.SetState(WidgetState::kDisabled);
  // Cleared after the disabling, so that only the click and the leaving count. The pointer left
  // while the button was disabled, and enabling it must not bring the hover back.
  events.clear();
  Play({ClickOn(button), sim::MoveTo(10, 10)});
  EXPECT_THAT(events, IsEmpty());
  button.SetState(WidgetState::kNormal);
  EXPECT_FALSE(button.IsHovered());
}

TEST_F(Button, ATabIsActivatedOnceByTheFocus) {
  auto& first = AddOwned<CItemButton>(Box(100, 100, 120, 29) + attr::ActivateOnFocus(true));
  auto& second = AddOwned<CItemButton>(Box(220, 100, 120, 29) + attr::ActivateOnFocus(true));
  Focus(first);
  Play({ClickOn(second), ClickOn(second), sim::kLeft});
  // The focus on the first, the click that brings it to the second and the left key make three.
  // The second click finds its tab focused already and adds none.
  EXPECT_EQ(chosen.size(), 3u);
}

TEST_F(Button, FitsItsTextAndIcon) {
  auto& button =
      AddOwned<CItemButton>(Box(0, 0, 300, 30) + theme::kFlatButton + attr::FitFace(true) +
                            attr::IconPlace(IconPlacement::kLeft) + attr::IconSize(24) + attr::Icon(art::kGear));
  Bind(button, ValueKind::kText, u"Search");
  const CView& face = button.GetChildHost();
  // The icon's 24 and a gap of 5. After the text 4 more follow, which makes the 9 below; the 300
  // of the layout gives way to the fit.
  EXPECT_EQ(face.GetX(), 29);
  EXPECT_EQ(button.GetView().GetWidth(), 24 + face.GetFirstChild()->GetWidth() + 9);
}

TEST_F(Button, AListRowHasTwoActionsAndIgnoresEnter) {
  auto& row =
      AddOwned<CIconTextButton>(Box(100, 100, 362, 23) + theme::kRemovableRow + attr::IconPlace(IconPlacement::kLeft));
  Bind(row, ValueKind::kText, u"Fan speed");
  EXPECT_EQ(row.GetText(), u"Fan speed");
  Focus(row);
  // The row ends at 462, so 452 is on its remove part, where the middle button does nothing. Enter
  // and a plain click do nothing either.
  Play({sim::kEnter, ClickOn(row), sim::Click(452, 110, uefi::PointerButton::kMiddle)});
  EXPECT_THAT(chosen, IsEmpty());

  Play({sim::kDelete, sim::kF4, sim::Click(452, 110), sim::Click(200, 110, uefi::PointerButton::kMiddle)});
  const Value remove = CIconTextButton::kRemove;
  const Value shortcut = CIconTextButton::kShortcut;
  EXPECT_THAT(chosen, ElementsAre(remove, shortcut, remove, shortcut));
}

TEST_F(Button, ASwitchAsksForTheOtherHalf) {
  auto& toggle = AddOwned<CToggleSwitch>(At(100, 100) + theme::kSwitch);
  Bind(toggle, ValueKind::kCheckbox, 1);
  Focus(toggle);
  // The value stays 1 throughout, as nothing here answers the requests. One click hits the half
  // that is already set and is ignored; the other click and Enter both ask for 0.
  Play({sim::Click(101, 110), sim::Click(287, 110), sim::kEnter});
  toggle.SetBoundValue(0);
  Play({sim::Click(287, 110), sim::Click(101, 110)});
  EXPECT_THAT(chosen, ElementsAre(Value(0), Value(0), Value(1)));
}

TEST_F(Button, ACheckBoxLeavesItsStateToThePage) {
  auto& box = AddOwned<CImageToggleButton>(At(100, 100) + theme::kCheckBox);
  Play({ClickOn(box)});
  box.SetState(WidgetState::kDisabled);
  Play({ClickOn(box)});
  // The first click is reported but selects nothing, and the disabled box reports nothing.
  EXPECT_THAT(events, ElementsAre(kActivated));
  EXPECT_FALSE(box.IsSelected());
}

}  // namespace
}  // namespace gui
