/*
 * Opens drop-downs on a page of rows and checks where the list appears, what it reports and that
 * the page is as before once it has closed. Keys, clicks and typed characters go through Play, and
 * the values that are picked arrive in `chosen`. Unless a test sets on_report to answer, a field
 * keeps the value it was bound to. The last test uses an option list by itself, without a field.
 */
#include "gui/containers/flow_container.h"
#include "gui/containers/vertical_list_container.h"
#include "gui/widgets/drop_down_item.h"
#include "tests/host/widgets/widget_test.h"

namespace gui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A page of control rows, each a label and a drop-down.
class DropDown : public WidgetTest {
 protected:
  // `rows` and `fields` have their initialisers run before this body, so both can be used here.
  // Each field starts with the first of twelve options.
  DropDown() {
    for (int i = 0; i < 14; ++i) {
      CView& row = Add<CFlowContainer>(rows, attr::Width(800) + attr::FitHeight(true)).GetChildHost();
      Bind(Add<CTextItem>(row, Size(500, 28) + theme::kLabel), ValueKind::kText, u"Question");
      fields.push_back(&AddOwned<CDropDownItem>(Size(250, 28) + theme::kDropDown, &row));
      Bind(*fields.back(), ValueKind::kOneOf, 0, Numbered(12));
    }
    Settle();
  }

  // Where each row stands, in the order in which keys walk through them.
  std::vector<int> RowPlaces() {
    std::vector<int> places;
    for (const CView& row : rows.Children()) places.push_back(row.GetY());
    for (const CDropDownItem* field : fields) places.push_back(field->GetView().GetAbsY());
    return places;
  }

  CView& rows = Add<CVerticalListContainer>(page, Box(0, 100, 837, 456) + attr::ListSpacing(4)).GetChildHost();
  std::vector<CDropDownItem*> fields;
};

TEST_F(DropDown, ShowsTenRowsAndLeavesThePageInOrder) {
  const std::vector<int> places = RowPlaces();
  const COptionList& list = fields[1]->GetList();
  Focus(*fields[1]);
  Play({sim::kEnter});
  EXPECT_FALSE(DropDownClosed());
  EXPECT_GT(list.GetView().GetAbsY(), fields[1]->GetView().GetAbsY());
  // Ten of the twelve rows and 8 for the frame. The last row is out of sight at first, and End has
  // to scroll to it.
  EXPECT_EQ(list.GetView().GetHeight(), 10 * list.GetRow(0).GetView().GetHeight() + 8);

  Play({sim::kEnd});
  EXPECT_TRUE(list.GetView().GetBounds().Contains(list.GetRow(11).GetView().GetBounds()));
  Play({sim::kEnter});
  EXPECT_THAT(chosen, ElementsAre(Value(11)));
  EXPECT_TRUE(DropDownClosed());
  EXPECT_EQ(RowPlaces(), places);
  Play({sim::kDown});
  EXPECT_TRUE(fields[2]->IsFocused());
}

TEST_F(DropDown, StaysWithinItsPageAndIsPickedByPointer) {
  const gfx::IntRect frame = rows.GetParent()->GetBounds();
  // Below these fields there is not enough room for the list, so it has to start above the field's
  // top and still keep within the frame.
  for (CDropDownItem* field : {fields[13], fields[7]}) {
    Play({ClickOn(*field)});
    const gfx::IntRect list = field->GetList().GetView().GetBounds();
    EXPECT_TRUE(frame.Contains(list));
    EXPECT_LT(list.top, field->GetView().GetAbsY());
    Play({ClickOn(field->GetList().GetRow(3))});
  }
  EXPECT_THAT(chosen, ElementsAre(Value(3), Value(3)));
}

TEST_F(DropDown, ClosesWithoutAChoice) {
  // The field is 250 wide, so 110 to the right of its middle is 15 from its right edge.
  const Position arrow = Middle(*fields[0]) + Position{110, 0};
  for (const sim::Step& close :
       sim::Steps{sim::kEscape, sim::kRight, sim::Click(900, 700), sim::Click(arrow.x, arrow.y)}) {
    Play({sim::Click(arrow.x, arrow.y)});
    ASSERT_TRUE(fields[0]->IsOpen());
    EXPECT_EQ(fields[0]->GetList().GetHighlightedRow(), 0);
    // Down moves the highlight away before each way of closing. None of them may report it, and
    // the next opening has to start at row 0 again.
    Play({sim::kDown, close});
    EXPECT_FALSE(fields[0]->IsOpen());
  }
  // Setting the state of a closed field must not open it.
  fields[0]->SetState(WidgetState::kNormal);
  EXPECT_FALSE(fields[0]->IsOpen());
  EXPECT_THAT(chosen, IsEmpty());
}

TEST_F(DropDown, PlusAndMinusWrapAndSkipAStatus) {
  CDropDownItem& field = *fields[0];
  Bind(field, ValueKind::kOneOf, 0, Options{{u"Off", u"On", u"[:N:00:B----]"}});
  // Plays the page's part and stores each value. Without it, each key would start from 0 again.
  on_report = [&](const WidgetReport& report) { field.SetBoundValue(report.value); };
  Focus(field);
  // From 0 to 1, then past the status and round to 0, then backwards past the status to 1.
  Play({u"++-"});
  EXPECT_THAT(chosen, ElementsAre(Value(1), Value(0), Value(1)));
  EXPECT_EQ(field.GetText(), u"On");

  Bind(field, ValueKind::kOneOf, 0, Options{{u"Off", u"On", u"[:X:05:R----]Locked"}});
  // The status takes the place of the option bound, which is still 0. It brings its own colour and
  // hides the border.
  EXPECT_EQ(field.GetText(), u"Locke");
  EXPECT_EQ(field.GetChildHost().GetForegroundColour(), 0xFFFF0037);
  EXPECT_FALSE(field.GetView().IsBorderEnabled());
  // Binding options without a status has to undo all of that.
  Bind(field, ValueKind::kOneOf, 1, Options{{u"Off", u""}});
  EXPECT_EQ(field.GetText(), u"");
  EXPECT_EQ(field.GetChildHost().GetForegroundColour(), theme::kText);
  // The field's frame is as its layout gave it.
  EXPECT_TRUE(field.GetView().IsBorderEnabled());
  EXPECT_FALSE(field.GetView().IsShadowEnabled());
}

TEST_F(DropDown, MayBeRemovedByItsOwnerOrWhileOpen) {
  // Removes the row whose field is just reporting, so field and list go while their own code is
  // running. fields[0] must not be used after the choice.
  on_report = [&](const WidgetReport&) { rows.GetFirstChild()->RemoveFromParent(); };
  Play({ClickOn(*fields[0])});
  Play({ClickOn(fields[0]->GetList().GetRow(1))});
  EXPECT_THAT(chosen, ElementsAre(Value(1)));

  Play({ClickOn(*fields[1])});
  // Takes away the page's rows with a list open, which has to close with them.
  rows.GetParent()->RemoveFromParent();
  EXPECT_TRUE(DropDownClosed());
}

using OptionList = WidgetTest;

TEST_F(OptionList, StandsAlone) {
  auto& list = AddOwned<COptionList>(Box(100, 100, 250, 300) + theme::kOptionList + attr::DismissOnOutsidePress(true));
  Bind(list, ValueKind::kOneOf, 2, Numbered(300));
  Focus(list);
  Play({sim::kPageDown, sim::kEnter, sim::kEnd, u"+", sim::kDown, sim::kEscape, sim::kEnter});
  // Page Down goes 17 rows on, from 2 to 19. End reports nothing; + then wraps from 299 to 0 and
  // reports it. Escape takes back the step down, so Enter gives 0 and not 1.
  EXPECT_THAT(chosen, ElementsAre(Value(19), Value(0), Value(0)));

  Play({sim::kEnd});
  // The highlight was on row 299 and has to come back into the two that are left, so Enter gives
  // 1.
  list.SetWidgetData(Numbered(2));
  events.clear();
  // (150, 200) is inside the box of the layout, but two rows no longer reach that far, so the
  // press counts as outside.
  Play({sim::kEnter, ClickOn(list.GetRow(0)), sim::Click(150, 200)});
  EXPECT_THAT(events, ElementsAre(WidgetEvent::kActivated, WidgetEvent::kActivated, WidgetEvent::kDismissed));
  EXPECT_EQ(chosen[3], Value(1));
  EXPECT_EQ(chosen[4], Value(0));
}

}  // namespace
}  // namespace gui
