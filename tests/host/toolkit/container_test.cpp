/*
 * Drives the toolkit's containers with simulated keys, wheel and pointer, and checks focus order,
 * scrolling, layout and the reports sent to owners. The fixture builds small widget trees on the
 * test desktop and numbers their items, so that Walk can turn a series of keys into the ids that
 * held the focus. The focus lives in the CFocusManager singleton and Walk reads it without a check
 * for null, so a view must have the focus by the time Walk is used. Reports from a widget passed
 * to Listen gather in one vector, in order of arrival. TreeTest adds a shorter list and nodes that
 * open and close.
 */
#include <gmock/gmock.h>

#include "gui/containers/flow_container.h"
#include "gui/containers/horizontal_list_container.h"
#include "gui/containers/page_container.h"
#include "gui/containers/slide_out_container.h"
#include "gui/containers/tree_node_container.h"
#include "gui/containers/vertical_list_container.h"
#include "gui/core/clock.h"
#include "gui/widgets/theme.h"
#include "tests/host/support/desktop_fixture.h"

namespace gui {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Layouts are joined with +, so this goes on top of an item's size in AddItem and into the layout
// of a tree node.
constexpr Layout kFocusable = attr::Enabled(true);

// Leaves the navigation keys to its containers, as most widgets do.
class Item : public CWidget {
 public:
  explicit Item(CView& parent) : CWidget(parent) {}
  bool OnKey(KeyAction action) override {
    // Counted before takes_keys is looked at, so an Enter counts even when the item then refuses
    // it.
    activations += action == KeyAction::kEnter;
    return takes_keys && CWidget::OnKey(action);
  }
  // When false, OnKey returns false without asking CWidget, so the container has to get the key by
  // the other route.
  bool takes_keys = true;
  int activations = 0;
};

// Adds nothing to its base: the tests need just its address, to tell which context a report names.
struct Context : OwnerContext {};

class ContainerTest : public support::DesktopTest {
 protected:
  // The items are numbered from 1 by their views' ids.
  Item& AddItem(CWidget& container, const Layout& layout = Size(100, 20)) {
    // Items belong in the child host, the view that a list moves when it scrolls, and not directly
    // in the container's own view.
    Item& item = Add<Item>(container.GetChildHost(), layout + kFocusable);
    // Incremented before use, so a test's first item is 1, and the count runs on from one
    // container to the next.
    item.GetView().SetId(++last_id_);
    return item;
  }

  // Rows of 30 pixels in a viewport of 300, as on a setup page.
  CVerticalListContainer& AddList(CView& parent, int rows) {
    auto& list = Add<CVerticalListContainer>(parent, Box(0, 0, 400, 300));
    for (int i = 0; i < rows; ++i) {
      // Padding and item make 5 + 20 + 5 = 30 pixels, so ten rows fill the viewport and an item
      // starts 5 pixels below the top of its row.
      AddItem(Add<CFlowContainer>(list.GetChildHost(),
                                  attr::Width(380) + attr::FitHeight(true) + attr::PaddingY(5) + theme::kRowHighlight));
    }
    return list;
  }

  // Where the focus is after each key.
  std::vector<uint32_t> Walk(const std::vector<sim::Key>& keys) {
    std::vector<uint32_t> ids;
    // The id is read before the next key is played, so a key that moves nothing repeats the id
    // before it.
    for (const sim::Key& key : keys) Play({key}), ids.push_back(focus.GetFocus()->GetId());
    return ids;
  }

  void Listen(CWidget& widget) {
    widget.SetOwnerContext(&context);
    // Keeps just the kind of event. The vector is not cleared between steps, so expectations cover
    // all that was reported since Listen.
    widget.SetOwnerCallback([this](OwnerContext*, const WidgetReport& report) { events.push_back(report.event); });
  }

  static void Disable(CWidget& widget) {
    // The state comes first because RegisterFocus takes no argument and has to go by what the
    // widget already holds.
    widget.SetState(WidgetState::kDisabled);
    widget.RegisterFocus();
  }

  CFocusManager& focus = CFocusManager::Instance();
  Context context;
  std::vector<WidgetEvent> events;

 private:
  uint32_t last_id_ = 0;
};

TEST_F(ContainerTest, APageWalksItsEnabledItemsWhoeverTakesTheKey) {
  // The two passes cover items that hand keys to CWidget and items that refuse them. Both must
  // walk the page alike.
  for (const bool by_notification : {true, false}) {
    auto& page = Add<CPageContainer>(desktop(), Size(800, 600));
    uint32_t id = 0;
    for (const bool enabled : {false, true, false, true, false}) {
      Item& item = AddItem(page);
      // Replaces the number given by AddItem, so each pass uses ids 0 to 4, of which 1 and 3 are
      // enabled.
      item.GetView().SetId(id++);
      item.takes_keys = by_notification;
      if (!enabled) Disable(item);
    }
    focus.FocusFirst();
    // From 1, Down skips 2 and reaches 3. The next Down skips 4 and 0 and wraps to 1, and Up wraps
    // back to 3.
    EXPECT_THAT(Walk({sim::kDown, sim::kDown, sim::kUp, sim::kLeft}), ElementsAre(3, 1, 3, 1));
    if (!by_notification) {
      EXPECT_THAT(Walk({sim::kEnd, sim::kHome, sim::kTab}), ElementsAre(3, 1, 3));
    }
    // Without this the second pass would find the first page's items still in the focus order.
    page.GetView().RemoveFromParent();
  }
}

TEST_F(ContainerTest, ANestedPageNavigatesAsItsModeSays) {
  using enum NavigationMode;
  // From the second of the inner page's items 1 and 2. Item 3 is outside.
  const std::pair<NavigationMode, std::array<uint32_t, 4>> kCases[] = {
      // Right, Down, Up, Tab
      {kWrap, {1, 1, 1, 3}},         {kLeaveAtEnds, {3, 3, 1, 3}}, {kTabWithin, {3, 2, 2, 1}},
      {kDownLeaves, {1, 3, 2, 3}},   {kUpLeaves, {1, 2, 3, 3}},    {kUpDownLeave, {1, 3, 3, 3}},
      {kSidewaysOnly, {2, 2, 2, 3}}, {kPassThrough, {3, 3, 1, 3}},
  };
  // The inner items are added first and so get ids 1 and 2. The outer page's own item is 3, and
  // reaching it means that the key has left the inner page.
  auto& outer = Add<CSlidingPageContainer>(desktop(), Size(800, 600));
  auto& inner = Add<CPageContainer>(outer.GetChildHost(), Size(400, 300));
  AddItem(inner);
  Item& second = AddItem(inner);
  AddItem(outer);
  for (const auto& [mode, expected] : kCases) {
    // The same page is switched from mode to mode, so a mode must fully replace the one before it.
    inner.ApplyAttributes(attr::Navigation(mode));
    std::vector<uint32_t> reached;
    for (const sim::Key& key : {sim::kRight, sim::kDown, sim::kUp, sim::kTab}) {
      // Each key starts again from item 2, which keeps the four results of a mode independent.
      // With kWrap, Right goes round to 1, while Tab leaves for 3.
      focus.SetFocus(second.GetView());
      reached.push_back(Walk({key})[0]);
    }
    EXPECT_THAT(reached, ElementsAreArray(expected)) << static_cast<int>(mode);
  }
}

TEST_F(ContainerTest, APageHandsSpareKeysAndTicksToItsOwner) {
  auto& outer = Add<CPageContainer>(desktop(), Size(800, 600));
  auto& inner = Add<CPageContainer>(outer.GetChildHost(), Size(400, 300));
  AddItem(inner);
  Listen(outer);
  inner.SetOwnerCallback(
      [](OwnerContext*, const WidgetReport& report) { *report.handled = report.key == KeyAction::kEnter; });
  focus.FocusFirst();
  Play({sim::kEnter, sim::kEscape});
  // The ticks are turned on after the keys, so that none can come before the kDismissed report.
  outer.ApplyAttributes(attr::TimerTicks(5));
  Play({sim::Wait(1200ms)});
  EXPECT_THAT(events, ElementsAre(WidgetEvent::kDismissed, WidgetEvent::kTick, WidgetEvent::kTick));
}

TEST_F(ContainerTest, APageSlidesInAndFadesOut) {
  // The result is dropped: the call is made for its effect, ahead of the timed steps.
  TscFrequency();
  auto& page = Add<CPageContainer>(desktop(), Box(100, 50, 800, 600));
  CView& view = page.GetView();
  page.StartPageTransition();
  DrawAfter(200ms);
  EXPECT_NEAR(view.GetX(), 800, 2);
  EXPECT_FALSE(PageTransitionIdle());

  // Starts while the slide is still running. The fade has to put the page back at its own place,
  // 100, 50, at once and not fade it halfway.
  page.StartPageTransition(PageTransition::kFadeOut);
  DrawAfter(200ms);
  EXPECT_EQ(view.GetPosition(), (Position{100, 50}));
  // About 255 * 7 / 8: an eighth of the alpha is gone after 200 ms, and the rest goes within the
  // next 210, so the fade speeds up.
  EXPECT_NEAR(view.GetAlpha(), 223, 1);
  DrawAfter(210ms);
  // A page that has faded out is hidden but has its full alpha back, so it is opaque when shown
  // again.
  EXPECT_TRUE(!view.IsVisible() && view.GetAlpha() == 255 && PageTransitionIdle());

  page.StartPageTransition();
  // Removing a page in the middle of its transition must end the transition, or PageTransitionIdle
  // would stay false.
  view.RemoveFromParent();
  EXPECT_TRUE(PageTransitionIdle());
}

TEST_F(ContainerTest, TheSetupPageSendsSidewaysKeysToItsTabs) {
  auto& page = Add<CVornSetupPageContainer>(desktop(), Size(800, 600));
  auto& tabs = Add<CHorizontalListContainer>(page.GetChildHost(),
                                             Size(800, 30) + attr::ActivateItemsOnFocus(true) + attr::StopAtEnds(true));
  AddItem(tabs);
  Item& second_tab = AddItem(tabs);
  Item& setting = AddItem(
      Add<CPageContainer>(page.GetChildHost(), Box(0, 40, 800, 500) + attr::Navigation(NavigationMode::kTabWithin)));
  setting.SetOwnerContext(&context);
  // Starts as null, so the check below fails if no report comes. The page passes on the context of
  // the focused widget, not its own.
  OwnerContext* reported = nullptr;
  page.SetOwnerCallback([&](OwnerContext*, const WidgetReport& report) { reported = report.focused; });

  focus.FocusFirst();
  EXPECT_THAT(Walk({sim::kLeft}), ElementsAre(1));
  focus.SetFocus(setting.GetView());
  EXPECT_EQ(reported, &context);
  // Right is pressed on a setting inside the inner page, yet it moves from tab 1 to tab 2. The
  // second Right stays there because of StopAtEnds.
  EXPECT_THAT(Walk({sim::kRight, sim::kRight}), ElementsAre(2, 2));
  // Item counts only kEnter, so the list activates a tab by handing it that key. The Right that
  // stays on tab 2 must not do so again.
  EXPECT_EQ(second_tab.activations, 1);
}

TEST_F(ContainerTest, AHorizontalListWrapsAndScrolls) {
  auto& list = Add<CHorizontalListContainer>(desktop(), Size(250, 30) + attr::ListStart(10) + attr::ListSpacing(10));
  for (int i = 0; i < 4; ++i) AddItem(list);
  focus.FocusFirst();
  EXPECT_THAT(Walk({sim::kLeft}), ElementsAre(4));
  // Item 4 spans 340 to 440 unscrolled. The list moves by 200, which leaves the start margin of 10
  // free at the right edge of 250 too.
  EXPECT_EQ(focus.GetFocus()->GetBounds().right, 240);
  EXPECT_THAT(Walk({sim::kRight}), ElementsAre(1));
  EXPECT_EQ(focus.GetFocus()->GetAbsX(), 10);
}

TEST_F(ContainerTest, AVerticalListKeepsTheFocusInSight) {
  auto& list = AddList(desktop(), 25);
  focus.FocusFirst();
  const struct {
    sim::Step keys;
    uint32_t focused;
    // How far the rows have moved up. 25 rows of 30 in a viewport of 300 give a range of 0 to 750
    // - 300 = 450.
    int scrolled;
  } kSteps[] = {
      {sim::kUp, 1, 0},          {sim::Repeat(9, sim::kDown), 10, 0},
      {sim::kDown, 11, 25},      {sim::kPageDown, 11, 300},
      {sim::kPageDown, 16, 450}, {sim::kEnd, 25, 450},
      {sim::kDown, 25, 450},     {sim::kPageUp, 6, 150},
      {sim::WheelUp(), 5, 125},  {sim::kHome, 1, 0},
  };
  // The steps build on each other. Item 11 ends at 305 + 20 = 325, so the list scrolls by 25, just
  // enough for the item and not for its row. Going up, item 5 starts at 125 and gives that offset.
  // Page Down to 300 keeps the focus on 11, which is still in sight, and Down at the last row does
  // not wrap.
  for (const auto& step : kSteps) {
    Play({step.keys});
    EXPECT_EQ(focus.GetFocus()->GetId(), step.focused);
    EXPECT_EQ(-list.GetChildHost().GetY(), step.scrolled) << step.focused;
  }

  CView& far = *desktop().FindById(20);
  focus.SetFocus(far);
  // kReveal is sent by hand here, with the view also recorded as the last focused one. Item 20
  // ends at 595, so the list scrolls by 295 to bring its lower edge to 300.
  LastFocusedView() = &far;
  far.NotifyAncestor(NotifyCode::kReveal);
  EXPECT_EQ(far.GetBounds().bottom, 300);
}

TEST_F(ContainerTest, TheThumbShowsThePositionAndCanBeDragged) {
  auto& list = AddList(desktop(), 20);
  focus.FocusFirst();
  Play({sim::kEnd});
  // 20 rows are 600 pixels, twice the viewport, so the thumb is 150 long. At the end of the list
  // it fills the lower half of its track and leaves the upper half free.
  EXPECT_EQ(firmware.screen.Count(gfx::kWhite, 390, 0, 3, 150), 0u);
  EXPECT_EQ(firmware.screen.Count(gfx::kWhite, 390, 150, 3, 150), 3u * 150);

  Play({sim::Drag(392, 200, 392, 124)});
  EXPECT_EQ(list.GetChildHost().GetY(), -200);
  // Away from the thumb the rows follow the pointer one to one: 50 pixels down take the offset
  // from 200 to 150.
  Play({sim::Drag(50, 100, 50, 150)});
  EXPECT_EQ(list.GetChildHost().GetY(), -150);

  // Leaves 600 - 599 = 1 pixel to scroll, so a drag of 400 must stop at 1.
  list.ApplyAttributes(attr::Height(599));
  Play({sim::Drag(50, 500, 50, 100)});
  EXPECT_EQ(list.GetChildHost().GetY(), -1);
}

TEST_F(ContainerTest, RowsCloseUpButAreNotMovedByBeingRaised) {
  CView& rows = AddList(desktop(), 4).GetChildHost();
  // An id belongs to an item, so this climbs from the item to the row that holds it.
  const auto row = [&](uint32_t id) -> CView& { return *rows.FindById(id)->FindComponentAncestor(); };
  row(1).Raise();
  row(2).SetVisible(false);
  row(4).RemoveFromParent();
  // Hidden row 2 and removed row 4 take no space: row 3 moves up to 30 and two rows of 30 remain.
  // Row 1 stays on top although it was raised.
  EXPECT_THAT((std::array{row(1).GetY(), row(3).GetY(), rows.GetHeight()}), ElementsAre(0, 30, 60));
  // Asks for another layout, after which the raised row must still be the first child.
  row(1).Notify(NotifyCode::kLayoutChanged);
  EXPECT_EQ(rows.GetFirstChild(), &row(1));
}

// A row that has no height yet, such as one whose text is still to come, takes its place in the stack all the same.
TEST_F(ContainerTest, ARowWithoutHeightIsStackedWithTheOthers) {
  auto& list = Add<CVerticalListContainer>(desktop(), Box(0, 0, 400, 300));
  AddItem(list, Size(100, 20));
  CView& empty = AddItem(list, Size(100, 0)).GetView();
  CView& last = AddItem(list, Size(100, 30)).GetView();
  EXPECT_THAT((std::array{empty.GetY(), last.GetY()}), ElementsAre(20, 20));
  // No relayout is asked for: the change of height alone must push the last row from 20 to 30.
  empty.SetHeight(10);
  EXPECT_THAT((std::array{empty.GetY(), last.GetY()}), ElementsAre(20, 30));
}

TEST_F(ContainerTest, AFlowFillsRowsAroundPinnedItems) {
  constexpr Layout kFlow = attr::Width(100) + attr::FitHeight(true) + attr::PaddingX(10) + attr::PaddingY(10) +
                           attr::GapX(5) + attr::GapY(5);
  const struct {
    FlowMode mode;
    bool pin_first;
    std::array<Position, 3> places;
    int height;
  } kCases[] = {
      {FlowMode::kPlain, false, {{{10, 10}, {55, 10}, {10, 35}}}, 65},
      {FlowMode::kPlain, true, {{{0, 0}, {45, 10}, {10, 35}}}, 75},
  };
  // The second item starts at 10 + 40 + 5 = 55 and ends at 95, which still fits the width of 100.
  // A third would start at 100, so it goes to the next row at 10 + 20 + 5 = 35, and the height is
  // 35 + 20 + 10 = 65.
  for (const auto& test : kCases) {
    auto& flow = Add<CFlowContainer>(desktop(), kFlow + attr::Flow(test.mode));
    // An empty flow is 0 high: its padding counts only once it has items.
    EXPECT_EQ(flow.GetView().GetHeight(), 0);
    for (int i = 0; i < 3; ++i) AddItem(flow, Size(40, 20));
    flow.GetChildHost().GetFirstChild()->SetNoParentRelayout(test.pin_first);
    // Only a pinned item keeps this position. Otherwise Relayout puts it back at 10, 10. The item
    // after a pinned one starts at its right edge plus the gap, 0 + 40 + 5 = 45.
    flow.GetChildHost().GetFirstChild()->SetPosition({0, 0});
    flow.GetChildHost().Relayout();
    std::vector<Position> places;
    for (CView& item : flow.GetChildHost().Children()) places.push_back(item.GetPosition());
    EXPECT_THAT(places, ElementsAreArray(test.places));
    EXPECT_EQ(flow.GetView().GetHeight(), test.height);
  }

  auto& buttons = Add<CFlowContainer>(desktop(), Size(300, 50) + attr::Flow(FlowMode::kRightToLeft));
  const Item& left = AddItem(buttons);
  const Item& right = AddItem(buttons);
  // The items keep their order from left to right but are pushed to the lower right: the last ends
  // at 290 of 300, 15 pixels separate the two, and 50 - 20 = 30 puts them on the bottom edge.
  EXPECT_EQ(left.GetView().GetPosition(), (Position{75, 30}));
  EXPECT_EQ(right.GetView().GetPosition(), (Position{190, 30}));
}

TEST_F(ContainerTest, AFlowLightsUpAndReportsTheFocus) {
  constexpr gfx::Colour kHovered = 0xFF00FF00;
  auto& flow = Add<CFlowContainer>(desktop(), Size(400, 40) + attr::Flow(FlowMode::kArrowsAndTab) +
                                                  theme::kRowHighlight + attr::Background.Hovered(kHovered));
  AddItem(flow);
  AddItem(flow);
  Listen(flow);
  Play({sim::MoveTo(10, 10)});
  // A point to the right of both items, so its colour is that of the flow itself.
  EXPECT_EQ(firmware.screen.Pixel(300, 20), kHovered);
  focus.FocusFirst();
  EXPECT_THAT(Walk({sim::kTab, sim::kRight}), ElementsAre(2, 1));
  Play({sim::MoveTo(600, 600)});
  EXPECT_EQ(firmware.screen.Pixel(300, 20), theme::kAccentWash);
  focus.KillFocus();
  Settle();
  EXPECT_EQ(firmware.screen.Pixel(300, 20), gfx::kBlack);
  // One report for each item that gains the focus, from FocusFirst, Tab and Right, even though the
  // focus stays inside the flow.
  EXPECT_EQ(std::count(events.begin(), events.end(), WidgetEvent::kFocusEntered), 3);
  EXPECT_EQ(events.back(), WidgetEvent::kFocusLeft);
}

class TreeTest : public ContainerTest {
 protected:
  CTreeNodeContainer& AddNode(CWidget& parent, uint32_t id) {
    constexpr Layout kNode = kFocusable + attr::Width(380) + attr::FitHeight(true) + attr::Expandable(true) +
                             attr::TextSize(theme::kBodySize);
    auto& node = Add<CTreeNodeContainer>(parent.GetChildHost(), kNode);
    node.GetView().SetId(id);
    node.SetValueKind(ValueKind::kText);
    node.SetBoundValue(Text(u"Folder"));
    return node;
  }

  // Members are built after the base fixture, so the desktop is there. Only 100 pixels high, so a
  // dozen nodes need scrolling.
  CVerticalListContainer& list = Add<CVerticalListContainer>(desktop(), Size(400, 100));
};

TEST_F(TreeTest, KeysWalkTheShownNodesInReadingOrder) {
  auto& first = AddNode(list, 1);
  AddNode(AddNode(first, 11), 111);
  Disable(AddNode(first, 12));
  AddNode(list, 2);
  focus.FocusFirst();
  // Node 1 starts closed, so the first Down goes to 2. Right opens a node and keeps the focus on
  // it. From 111 the walk skips disabled 12 and goes to 2.
  EXPECT_THAT(Walk({sim::kDown, sim::kUp, sim::kRight, sim::kDown, sim::kRight, sim::kDown, sim::kDown, sim::kUp}),
              ElementsAre(2, 1, 1, 11, 11, 111, 2, 111));
  EXPECT_EQ(desktop().FindById(2)->GetAbsY(), 3 * 23);
  Screenshot("tree");

  list.GetView().Broadcast(NotifyCode::kCollapseAll);
  // The focus was on 111 in a branch now closed, and is on 1 once Enter has been played. Enter
  // does not open the node, since Down then reaches 2 and not 11.
  EXPECT_THAT(Walk({sim::kEnter, sim::kDown}), ElementsAre(1, 2));
  EXPECT_EQ(desktop().FindById(2)->GetAbsY(), 23);
}

TEST_F(TreeTest, ClicksToggleAndActAndOtherWidgetsGoByTheirState) {
  auto& node = AddNode(list, 1);
  Item& shown = AddItem(node);
  Item& hidden = AddItem(node);
  hidden.SetState(WidgetState::kHidden);
  // Closed once both items are in, so that opening it later has to decide which of them to show.
  node.Collapse();
  Listen(node);
  // The toggle ends at x = 20: a click at 21 leaves the node closed, and one at 20 opens it.
  Play({sim::Click(21, 10)});
  EXPECT_FALSE(node.IsExpanded());
  Play({sim::Click(20, 10), sim::Click(25, 30), sim::Click(370, 10)});
  EXPECT_TRUE(node.IsExpanded() && shown.GetView().IsVisible() && !hidden.GetView().IsVisible());
  // Covers all four clicks: together they may activate the node just once.
  EXPECT_THAT(events, ElementsAre(WidgetEvent::kActivated));
}

TEST_F(TreeTest, PageKeysScrollByAViewportAndStopAtTheEnds) {
  // Twelve nodes of 23 pixels are 276 high, so at most 176 can be scrolled. The third Page Down
  // therefore stays on 12.
  for (uint32_t id = 1; id <= 12; ++id) AddNode(list, id);
  focus.FocusFirst();
  EXPECT_THAT(Walk({sim::kPageDown, sim::kPageDown, sim::kPageDown, sim::kPageUp, sim::kPageUp}),
              ElementsAre(9, 12, 12, 4, 1));
}

TEST_F(ContainerTest, ASlideOutPanelOpensAtItsCornerAndClosesToTheLeft) {
  AddItem(Add<CPageContainer>(desktop(), Size(100, 100)));
  auto& panel = Add<CSlideOutContainer>(desktop(), Box(700, 100, 200, 300) + attr::GapX(30) + attr::GapY(5));
  for (int i = 0; i < 2; ++i) AddItem(panel);
  // The panel's right edge is at 900 and the corner that opens it is 20 pixels wide, so 879 is
  // just outside and 880 just inside.
  Play({sim::MoveTo(879, 110)});
  EXPECT_FALSE(panel.IsOpen());

  Play({sim::MoveTo(880, 120)});
  // Leaving on the right, at 950, does not close the panel. The click lands on item 2, which spans
  // 130 to 150.
  Play({sim::MoveTo(850, 300), sim::MoveTo(950, 300), sim::Click(710, 135)});
  EXPECT_THAT(Walk({sim::kDown, sim::kDown}), ElementsAre(3, 3));
  // 100 + 30 + 20 + 5 = 155: GapX is the space above the first item here, and GapY the space
  // between items.
  EXPECT_EQ(focus.GetFocus()->GetAbsPosition(), (Position{700, 155}));

  // One pixel past the left edge closes the panel, and the focus goes back to the page's item.
  Play({sim::MoveTo(850, 300), sim::MoveTo(699, 300)});
  EXPECT_FALSE(panel.GetView().IsVisible());
  EXPECT_EQ(focus.GetFocus()->GetId(), 1u);
}

}  // namespace
}  // namespace gui
