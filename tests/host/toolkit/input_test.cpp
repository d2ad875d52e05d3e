/*
 * Checks how raw pointer and key input becomes clicks, key actions and focus changes, and how the
 * application's loops deliver it. Probes record the events and keys they get, and the tests
 * compare these with scripts run by Play or with calls made directly on a listener. CApplication
 * and CFocusManager are shared singletons. Several tests change the tree or start a loop from
 * inside an event handler, so delivery has to cope with views that vanish and loops that nest.
 */
#include <gmock/gmock.h>

#include "engine/uefi/key_map.h"
#include "gui/render/render_root.h"
#include "platform/uefi/protocols.h"
#include "tests/host/support/desktop_fixture.h"
#include "tests/host/support/printers.h"
#include "tests/host/toolkit/probe.h"

namespace gui {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class InputTest : public support::DesktopTest {
 protected:
  Probe& AddFocusable(CView& parent, int x, bool enabled = true) {
    auto& probe = Create<Probe>(parent, x, 0, 200, 200);
    // The order of these calls is the order of the focus list, whatever the position on the
    // screen.
    focus.AddFocusable(probe.GetView(), enabled);
    return probe;
  }

  CApplication& application = CApplication::Instance();
  CFocusManager& focus = CFocusManager::Instance();
};

TEST_F(InputTest, AReleaseNearThePressIsAClickUnlessThePointerMovedInBetween) {
  const struct {
    Position press, release;
    // Up to 20 pixels on each axis still count, and 21 do not. A reported move rules out a click
    // even if the pointer is back on the same spot.
    bool moves, clicks;
  } kCases[] = {
      {{100, 100}, {120, 80}, false, true},
      {{100, 100}, {121, 100}, false, false},
      {{100, 100}, {100, 100}, true, false},
      {{100, 100}, {3, 3}, true, false},
  };
  auto& probe = Create<Probe>(desktop(), 0, 0, 200, 200);
  for (const auto& test : kCases) {
    // A new listener for each case, so no press carries over.
    CPointerListener listener;
    listener.SetRoot(&desktop());
    listener.LeftDown(test.press);
    if (test.moves) listener.Move(test.release);
    listener.LeftUp(test.release);
    // The last event decides, because a click is reported after its up.
    EXPECT_EQ(probe.TakeEvents().back(), test.clicks ? "click" : "up") << test.release.x;
  }
}

TEST_F(InputTest, AClickMovesTheFocusAndPassesThroughUnresponsiveViews) {
  Probe& first = AddFocusable(desktop(), 0);
  Probe& second = AddFocusable(desktop(), 300);
  // This box covers the spot clicked below but does not respond, so the press goes to the probe
  // under it.
  AddBox(desktop(), 300, 0, 100, 100, gfx::kWhite);
  focus.FocusFirst();
  Play({sim::Click(310, 10)});
  EXPECT_THAT(first.TakeEvents(), ElementsAre("gained", "elsewhere", "lost"));
  // The focus moves after the release and before the click, so a click handler already has the
  // focus.
  EXPECT_THAT(second.TakeEvents(), ElementsAre("down", "up", "gained", "click"));

  // The pointer still rests on the second probe. A reset between press and release leaves the up
  // but cancels the click.
  Play({sim::ButtonDown(), [&] { application.ResetPointerListeners(); }, sim::ButtonUp()});
  EXPECT_THAT(second.TakeEvents(), ElementsAre("down", "up"));
}

TEST_F(InputTest, AHandlerMayDestroyItsOwnPage) {
  for (const std::string fatal : {"down", "up", "gained", "click", "key", "lost", "elsewhere"}) {
    Probe& other = AddFocusable(desktop(), 300);
    // The focus starts elsewhere, so that the first click makes the page's probe gain it.
    focus.SetFocus(other.GetView());
    // Becomes empty when the page is destroyed, which lets the handler and the test see that
    // without touching it.
    const Weak<CView> page = &Place(desktop().AddChild(), 0, 0, 200, 200);
    AddFocusable(*page, 0).on_event = [&](const std::string& event) {
      // Fails if an event arrives after the page has gone.
      EXPECT_TRUE(page) << event << " after " << fatal;
      if (event == fatal && page) page->RemoveFromParent();
    };
    // Passes through all seven events: the first click gives down, up, gained and click, Enter
    // gives key, and the second click gives elsewhere and lost. The last two steps act on the
    // place where the page was.
    Play({sim::Click(10, 10), sim::kEnter, sim::Click(310, 10), sim::MoveTo(20, 20), sim::kEnter});
    EXPECT_FALSE(page) << fatal;
    other.GetView().RemoveFromParent();
  }
}

TEST_F(InputTest, AKeyClimbsUntilItIsHandled) {
  auto& page = Create<Probe>(desktop(), 0, 0, 1024, 768);
  auto& group = Create<Probe>(page.GetView(), 0, 0, 1024, 768);
  Probe& first = AddFocusable(group.GetView(), 0);
  Probe& second = AddFocusable(group.GetView(), 300);
  group.takes_keys = true;
  CRenderRoot::Instance().SetKeyRoot(&page.GetView());

  // Without a focus, Home goes to the key root. End goes to the first probe and climbs to the
  // group, which takes it, so the page never sees it. With key forwarding on, Tab goes to the
  // second probe instead of the first.
  Play({sim::kHome, [&] { focus.FocusFirst(); }, sim::kEnd, [&] { first.GetView().SetKeyForward(true); }, sim::kTab});
  EXPECT_THAT(page.keys, ElementsAre(KeyAction::kHome));
  EXPECT_THAT(first.keys, ElementsAre(KeyAction::kEnd));
  EXPECT_THAT(second.keys, ElementsAre(KeyAction::kTab));
  EXPECT_THAT(group.keys, ElementsAre(KeyAction::kEnd, KeyAction::kTab));
}

TEST_F(InputTest, QueuedKeysAreDroppedAndTheWheelIgnoresModifiers) {
  Probe& probe = AddFocusable(desktop(), 0);
  focus.FocusFirst();
  // Both keys wait before a pass runs: the first is delivered and the second dropped.
  firmware.input.Press(sim::kLeft);
  firmware.input.Press(sim::kRight);
  // The first key carries only a shift state and must give no action. The wheel arrives as plain
  // Down and Up.
  Play({sim::Key{.key_state = {0, uefi::kKeyStateExposed}}, sim::Shift(sim::kTab), sim::WheelDown(), sim::WheelUp()});
  EXPECT_THAT(probe.keys, ElementsAre(KeyAction::kLeft, KeyAction::kShiftTab, KeyAction::kDown, KeyAction::kUp));
}

TEST_F(InputTest, KeysFallBackToTextInputAndThenToNothing) {
  const uefi::Handle console = uefi::System().console_in_handle;
  // Takes away the first source of keys, so the reader must use the next. Once that is gone too,
  // Read returns nothing.
  ASSERT_OK(uefi::UninstallProtocol(console, *firmware.input.key_code()));
  firmware.input.Press(sim::kUp);
  EXPECT_EQ(KeyReader::ForConsole().Read().value().key, sim::kUp.key);

  ASSERT_OK(uefi::UninstallProtocol(console, *firmware.input.text_input_ex()));
  firmware.input.Press(sim::kUp);
  EXPECT_FALSE(KeyReader::ForConsole().Read());
}

TEST_F(InputTest, TheFocusListCanBeEditedAndForgetsDestroyedViews) {
  std::vector<CView*> views;
  for (int i = 0; i < 5; ++i) views.push_back(&Create<Probe>(desktop(), 0, 0, 1, 1).GetView()), views.back()->SetId(i);
  const auto order = [&] {
    std::vector<uint32_t> ids;
    for (CView* view = focus.MoveFocus(FocusMove::kFirstEnabled); view; view = focus.MoveFocus(FocusMove::kNext)) {
      // Focusing each view makes kNext go on from there. As a result the last view of the list
      // keeps the focus after a walk.
      focus.SetFocus(*view);
      ids.push_back(view->GetId());
    }
    return ids;
  };
  for (const int i : {0, 3, 4}) focus.AddFocusable(*views[i], true);
  focus.InsertFocusablesAfter(*views[0], std::array{views[1], views[2]});
  EXPECT_THAT(order(), ElementsAre(0, 1, 2, 3, 4));
  // The three named views share out the places they already held, and 0 and 4 stay where they are.
  focus.ReorderFocusables(std::array{views[3], views[1], views[2]});
  EXPECT_THAT(order(), ElementsAre(0, 3, 1, 2, 4));
  focus.RemoveFocusables(std::array{views[1]});
  // Adding a view again does not list it twice but changes its state, so the walk now starts at 3.
  focus.AddFocusable(*views[0], false);
  // View 4 has the focus from the last walk, so removing it must leave no focus behind.
  views[4]->RemoveFromParent();
  EXPECT_EQ(focus.GetFocus(), nullptr);
  EXPECT_THAT(order(), ElementsAre(3, 2));
}

TEST_F(InputTest, DialogsNestAndEachEndsByItself) {
  std::vector<std::string> log;
  bool* innermost = nullptr;
  Probe& probe = AddFocusable(desktop(), 0);
  probe.on_event = [&](const std::string& event) {
    if (event == "key") *innermost = true;
    if (event != "click") return;
    bool done = false;
    // Each open dialog keeps its own flag on the stack and remembers the one outside it, so Enter
    // ends just the innermost loop.
    bool* const outer = std::exchange(innermost, &done);
    log.push_back("open");
    // Returns once done is set. Until then the rest of the script runs inside this call, including
    // the second click, which opens another loop.
    application.RunModalLoop(done);
    log.push_back("closed");
    innermost = outer;
  };
  focus.FocusFirst();
  Play({sim::Click(5, 5), sim::Click(5, 5), sim::kEnter, [&] { log.push_back("still open"); }, sim::kEnter});
  EXPECT_THAT(log, ElementsAre("open", "open", "closed", "still open", "closed"));
}

TEST_F(InputTest, ADrawPassTakesNoInputAndOnlyTheMainLoopCallsItsOwner) {
  Probe& probe = AddFocusable(desktop(), 0);
  focus.FocusFirst();
  firmware.input.Press(sim::kEnter);
  // The Enter is already waiting, but a pass that only draws must leave it alone.
  DrawAfter();
  EXPECT_THAT(probe.keys, IsEmpty());

  int passes = 0;
  // Runs a nested pass from within event delivery. It must not call the main loop's owner, so
  // passes stays at 1.
  probe.on_event = [&](const std::string&) { application.RunModalPass(); };
  application.RunMainLoop([&] { ++passes, application.ExitMainLoop(); });
  EXPECT_EQ(passes, 1);
  // Forgets the list without telling the focused view, so no lost event is recorded.
  application.ClearFocusList();
  EXPECT_THAT(probe.TakeEvents(), Not(Contains("lost")));
}

}  // namespace
}  // namespace gui
