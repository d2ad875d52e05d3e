/*
 * Shows popups on a simulated machine and checks their texts, places and answers. A message box
 * returns only when it is closed, so its steps are queued with Given() first, and functions among
 * them record the screen while the box is up. The progress box instead returns from each call and
 * stays open, so the test looks at the screen between calls. Menus and progress boxes are reached
 * through boot::PostService(), whose functions GraphicalPopups replaces for as long as it lives.
 */
#include "frontend/dialogs/popups.h"

#include "boot/post/post_service.h"
#include "engine/hii/strings.h"
#include "frontend/dialogs/popup_service.h"
#include "frontend/tree/navigation.h"
#include "strings/common.h"
#include "strings/dialogs.h"
#include "strings/storage.h"
#include "tests/host/dialogs/dialog_test.h"
#include "tests/host/support/test_files.h"

namespace frontend {
namespace {

using engine::EngineString;
using testing::ElementsAre;
using testing::IsSupersetOf;
using uefi::PostMenuItem;

using Popups = DialogTest;

constexpr MessageBoxDesc kQuestion = {str::kSaveAndExitSetup, str::kSaveAndExitQuestion};

// Gives the absolute left edge of the first node on the last shown page with exactly this text, or
// -1. Only direct children of the page are searched.
int ButtonX(TextView text) {
  for (const Ref<UiNode>& node : LastShownPage()->children()) {
    if (node->item().GetValueKind() == gui::ValueKind::kText && node->item().GetItemValue().text() == text) {
      return node->view()->GetAbsX();
    }
  }
  return -1;
}

TEST_F(Popups, EachTypeOfMessageBoxHasItsButtonsAndAnswersByKeysOrPointer) {
  // The buttons are listed in the order in which they are shown, and first tells whether the
  // answer means the first of them.
  struct Case {
    MessageBoxType type;
    sim::Steps answer;
    std::vector<uefi::StringId> buttons;
    bool first;
  };
  // Right and Enter move from Yes to No, Escape counts as the second button, and kNoButtons is
  // expected to show OK and Cancel all the same.
  const Case cases[] = {
      {MessageBoxType::kOk, {sim::kEnter}, {str::kOk}, true},
      {MessageBoxType::kYesNo, {sim::kRight, sim::kEnter}, {str::kYes, str::kNo}, false},
      {MessageBoxType::kYesNo, {ClickOn(EngineString(str::kYes))}, {str::kYes, str::kNo}, true},
      {MessageBoxType::kOkCancel, {sim::kEscape}, {str::kOk, str::kCancel}, false},
      {MessageBoxType::kNoButtons, {ClickOn(EngineString(str::kCancel))}, {str::kOk, str::kCancel}, false},
      {MessageBoxType::kOkCancel, {ClickOn(EngineString(str::kOk))}, {str::kOk, str::kCancel}, true},
  };
  for (const Case& test : cases) {
    std::vector<Text> expected = {EngineString(kQuestion.title), EngineString(kQuestion.message)};
    for (const uefi::StringId button : test.buttons) expected.push_back(EngineString(button));
    std::vector<Text> shown;
    std::vector<int> places;
    // Queued before the answer, since the texts and places can be read only while the box is open.
    Given({[&] {
      shown = ShownTexts();
      for (const uefi::StringId button : test.buttons) places.push_back(ButtonX(EngineString(button)));
    }});
    Given(test.answer);
    EXPECT_EQ(ShowMessageBox(kQuestion, test.type), test.first);
    EXPECT_EQ(shown, expected);
    // One button stands in the middle; two keep their places, also after a box with one.
    const std::vector<int> expected_places = places.size() == 1 ? std::vector{512 - 65} : std::vector{520, 660};
    EXPECT_EQ(places, expected_places);
    EXPECT_TRUE(IsLastShown(&BlankPage()));
  }
}

TEST_F(Popups, AMessageBoxScalesToTheScreen) {
  const Text message =
      u"The settings of this page will be written now, and the machine starts again with them. Anything that was "
      u"typed into a box and not yet confirmed is taken as it stands.\nDo you want to go on?";
  for (const auto& [width, height] : {std::pair{1024, 768}, {1280, 1024}, {1024, 600}}) {
    Reopen(width, height);
    gfx::IntRect text;
    std::vector<gfx::IntRect> buttons;
    // The bounds are taken before Enter closes the box. Enter alone answers Yes, the first button.
    Given({[&] {
             text = BoundsOf(message);
             buttons = {BoundsOf(EngineString(str::kYes)), BoundsOf(EngineString(str::kNo))};
           },
           Screenshot("dialog_message_box_" + std::to_string(width) + "x" + std::to_string(height)), sim::kEnter});
    EXPECT_TRUE(ShowMessageBoxStrings(u"Save & reset", message, MessageBoxType::kYesNo));
    for (const gfx::IntRect& button : buttons) {
      EXPECT_GT(button.top, text.bottom);
      EXPECT_TRUE(gfx::IntRect::FromSize(width, height).Contains(button));
    }
    EXPECT_LT(buttons[0].right, buttons[1].left);
  }
}

// The screen capture's message opens over the question and is answered first; the question is then still open.
TEST_F(Popups, ADialogOverADialogHasAnAnswerOfItsOwn) {
  const Text question = u"Do you really want to update BIOS?";
  std::vector<Text> inner;
  std::vector<Text> outer;
  // F12 opens the capture message and the first Enter closes it; the second list must then hold
  // the question's own texts and nothing of the inner box. Right and Enter answer No, hence the
  // false.
  Given({sim::kF12, [&] { inner = ShownTexts(); }, Screenshot("dialog_nested"), sim::kEnter,
         [&] { outer = ShownTexts(); }, sim::Wait(std::chrono::seconds(2)), sim::kRight, sim::kEnter});
  EXPECT_FALSE(ShowMessageBoxStrings(u"Flash", question, MessageBoxType::kYesNo));
  EXPECT_THAT(inner, IsSupersetOf({EngineString(str::kCaptureFailed), EngineString(str::kCaptureNeedsUsbDrive)}));
  EXPECT_THAT(outer, ElementsAre(u"Flash", question, EngineString(str::kYes), EngineString(str::kNo)));
}

// Once setup has gone, other drivers' popups are the text screen's again.
TEST_F(Popups, TheServiceTakesBackItsOwnPopupsWhenSetupEnds) {
  // A copy and not a reference, because the scope below changes the live service.
  const uefi::PostScreenService before = boot::PostService();
  const auto popups_of = [](const uefi::PostScreenService& service) {
    return std::vector<const void*>{
        reinterpret_cast<const void*>(service.PostMessageBox), reinterpret_cast<const void*>(service.InitProgressBar),
        reinterpret_cast<const void*>(service.AdvanceProgressBar), reinterpret_cast<const void*>(service.PostMenu),
        reinterpret_cast<const void*>(service.PostProgressBox)};
  };
  {
    // The constructor puts the graphical functions in place, and the end of the scope takes them
    // out again.
    const GraphicalPopups popups;
    const std::vector<const void*> graphical = popups_of(boot::PostService());
    for (size_t i = 0; i < graphical.size(); ++i) EXPECT_NE(graphical[i], popups_of(before)[i]);
  }
  EXPECT_EQ(popups_of(boot::PostService()), popups_of(before));
}

class PopupMenu : public Popups {
 protected:
  Status Select(uint16_t& selection) {
    return boot::PostService().PostMenu(nullptr, str::kSelectUsbDrive, str::kLastModifiedMessage, items.data(),
                                        static_cast<uint16_t>(items.size()), &selection);
  }

  GraphicalPopups popups;
  // Only entries 1 and 4 are offered. The disabled entry, the one with the disabled string and the
  // key item are left out, while the one marked kNotSelectable can be picked.
  std::vector<PostMenuItem> items = {
      {.string_id = str::kYes, .state = PostMenuItem::State::kDisabled},
      {.string_id = str::kNo},
      {.string_id = PostMenuItem::kDisabledStringId},
      {.string_id = str::kOk, .state = PostMenuItem::State::kKeyItem},
      {.string_id = str::kCancel, .state = PostMenuItem::State::kNotSelectable},
  };
};

TEST_F(PopupMenu, OffersWhatIsEnabledAndGivesTheCallersIndex) {
  std::vector<Text> shown;
  uint16_t selection = 7;
  Given({[&] { shown = ShownTexts(); }, Screenshot("dialog_popup_list"), sim::kDown, sim::kEnter});
  EXPECT_OK(Select(selection));
  // The second visible row is entry 4 of the caller's list. The 7 set beforehand is no index of
  // the five entries, so the value must come from the call.
  EXPECT_EQ(selection, 4);
  EXPECT_THAT(shown, ElementsAre(EngineString(str::kSelectUsbDrive), EngineString(str::kLastModifiedMessage),
                                 EngineString(str::kNo), EngineString(str::kCancel), EngineString(str::kOk),
                                 EngineString(str::kCancel)));

  // Neither button picks, nor Escape after an earlier pick.
  for (const sim::Step& close :
       {ClickOn(EngineString(str::kOk)), ClickOn(EngineString(str::kCancel)), sim::Step(sim::kEscape)}) {
    Given({close});
    EXPECT_EQ(Select(selection), Status::kUnsupported);
  }
  // These calls gave kUnsupported but still moved selection from 4 to 1, the first entry offered.
  // The status, not the index, tells whether something was picked.
  EXPECT_EQ(selection, 1);
}

TEST_F(PopupMenu, WithNothingToOfferItSaysSoAndPicksNothing) {
  for (PostMenuItem& item : items) item.state = PostMenuItem::State::kDisabled;
  std::vector<Text> shown;
  uint16_t selection = 0;
  Given({[&] { shown = ShownTexts(); }, sim::kEnter});
  EXPECT_EQ(Select(selection), Status::kUnsupported);
  EXPECT_THAT(shown, IsSupersetOf({EngineString(str::kError), EngineString(str::kNoValidFile)}));
  // A null list is an error of the caller and returns without a dialog, so no step is queued for
  // it.
  EXPECT_EQ(boot::PostService().PostMenu(nullptr, 0, 0, nullptr, 0, &selection), Status::kInvalidParameter);
}

TEST_F(Popups, TheProgressBoxCountsTo99AndThenShowsDots) {
  std::vector<Text> figures;
  {
    GraphicalPopups popups;
    uefi::PostScreenService& service = boot::PostService();
    void* box = nullptr;
    const auto call = [&](uefi::ProgressBoxMode mode, size_t percent, void** result) {
      return service.PostProgressBox(mode, u"Update", u"Writing the flash", nullptr, percent, result, nullptr);
    };
    EXPECT_OK(call(uefi::ProgressBoxMode::kOpen, 0, &box));
    figures.push_back(ShownTexts().back());
    // The figure stops at 99. The first 100 shows it plain, the next three add one, two and three
    // dots, and the fifth starts over with none.
    for (const size_t percent : {98, 99, 100, 100, 100, 100, 100}) {
      EXPECT_OK(call(uefi::ProgressBoxMode::kUpdate, percent, &box));
      figures.push_back(ShownTexts().back());
    }
    // An update has to pass the box that kOpen handed out.
    EXPECT_EQ(call(uefi::ProgressBoxMode::kUpdate, 50, nullptr), Status::kUnsupported);
    machine.screen.SavePng(support::ScreenshotFile("dialog_progress"));
    EXPECT_OK(call(uefi::ProgressBoxMode::kClose, 0, &box));
    EXPECT_TRUE(IsLastShown(&BlankPage()));
  }
  EXPECT_THAT(figures, ElementsAre(u"Writing the flash", u"Progress: 98%", u"Progress: 99%", u"Progress: 99%",
                                   u"Progress: 99%.", u"Progress: 99%..", u"Progress: 99%...", u"Progress: 99%"));
}

TEST_F(Popups, TheTextBoxGivesWhatWasTypedOnlyWhenItIsAccepted) {
  const auto ask = [] { return ShowInputTextBox(u"Asset tag", u"Please input.", 6, u"old"); };
  Given({Screenshot("dialog_text_box"), sim::kBackspace, u"new tag", sim::kEnter});
  // Backspace leaves ol, and with a limit of 6 only the first four characters of the typed text
  // fit, the last of them a space.
  EXPECT_EQ(ask(), u"olnew ");
  Given({u"x", ClickOn(EngineString(str::kOk))});
  EXPECT_EQ(ask(), u"oldx");
  Given({u"x", ClickOn(EngineString(str::kCancel))});
  // Cancel gives no value at all, which a caller can tell from an accepted empty text.
  EXPECT_EQ(ask(), std::nullopt);
  Given({sim::kEscape});
  EXPECT_EQ(ask(), std::nullopt);
}

}  // namespace
}  // namespace frontend
