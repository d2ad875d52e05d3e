// What setup does when another driver's form callback asks it to store, discard or leave the form.
#include "engine/database/database.h"
#include "engine/hii/callbacks.h"
#include "engine/hii/form_browser.h"
#include "engine/variables/cache.h"
#include "frontend/pages/advanced/advanced_mode.h"
#include "tests/host/setup/setup_fixture.h"
#include "tests/host/support/engine_machine.h"
#include "tests/sim/form_driver.h"

namespace frontend {
namespace {

using namespace support::ifr;
using uefi::BrowserActionRequest;

constexpr uint16_t kFirstForm = 1;
constexpr uint16_t kSubForm = 2;
// Also the key of the question's text among the published strings, as 20 is for the link to the
// sub-form.
constexpr uint16_t kValue = 10;
constexpr Guid kPickerGuid = "FE561596-0000-4000-8000-C72B719874D0"_guid;

// Gives each test a driver whose first form links to a sub-form with one numeric question, and has
// setup already open when the test body starts. The link makes the first form the parent that an
// exit request returns to.
class BrowserActions : public SetupTest {
 protected:
  BrowserActions() {
    // The block has the 8 bytes that the VarStore declares, and it must exist before setup opens
    // and reads the form set.
    driver.blocks[u"Settings"] = Bytes(8);
    support::Publish(driver,
                     FormSet({VarStore(kStore, "Settings", 8), Form(kFirstForm, {Goto(20, kSubForm)}),
                              Form(kSubForm, {Numeric({kValue, 0, kCallback})})}),
                     {{kFormSetTitle, u"Driver"}, {kValue, u"Value"}, {20, u"More"}});
    EXPECT_EQ(Enter({sim::Wait(500ms)}), sim::Ending::kPaused);
  }

  // Looks the record up afresh on each call, so the tests keep no reference across a change of
  // page. The form set must be loaded, as neither lookup is checked for null.
  static engine::ControlRecord& Question() {
    return *engine::FindQuestion(engine::FindPageByGuidAndForm(kFormSetGuid, kSubForm)->id, kValue);
  }
  // Reads the question's byte from the engine's cache. The driver's block is the stored side, so
  // comparing the two tells a value that was only edited from one that was saved.
  static int Cached() {
    Bytes value(1);
    EXPECT_OK(engine::GetVariableSlice(Question().variable, Question().offset, value));
    return std::to_integer<int>(value[0]);
  }

  sim::FormDriver driver;
};

TEST_F(BrowserActions, TheFormIsStoredOrReadAgainAndLeftForItsParentAsAsked) {
  struct Case {
    BrowserActionRequest request;
    int stored;
    int cached;
    uint16_t form_after;
  };
  // With 7 entered over 0, submit and apply leave 7 on both sides, and the discards bring both
  // back to 0. Only the two exit requests change the form shown.
  const Case cases[] = {
      {BrowserActionRequest::kFormSubmitExit, 7, 7, kFirstForm},
      {BrowserActionRequest::kFormDiscardExit, 0, 0, kFirstForm},
      {BrowserActionRequest::kFormApply, 7, 7, kSubForm},
      {BrowserActionRequest::kFormDiscard, 0, 0, kSubForm},
  };
  for (const Case& test : cases) {
    // Resets the driver's side alone. After the first case the cache still holds 7, so the 0
    // expected from a discard has to come from the driver.
    driver.blocks[u"Settings"] = Bytes(8);
    driver.on_callback = [&](uefi::BrowserAction action, uefi::QuestionId, uint8_t, void*,
                             BrowserActionRequest* request) {
      // The request is set for the changing action alone; other callbacks succeed and ask for
      // nothing.
      if (action == uefi::BrowserAction::kChanging) *request = test.request;
      return Status::kSuccess;
    };
    // Does by hand what editing the row would do, and runs as a step of Play, while setup is open.
    // The old value is saved before the new one is written, and the callback comes last, when the
    // cache already holds 7.
    const auto change = [] {
      GoToPage(Question().page);
      engine::ControlRecord& question = Question();
      engine::SaveOldQuestionValue(&question);
      EXPECT_OK(engine::SetVariableSlice(question.variable, question.offset, MakeBytes({7})));
      EXPECT_OK(engine::CallQuestionCallback(question, engine::BrowserAction::kChanging));
    };
    // Leaving a form does not leave setup, so even the exit requests end in a pause.
    EXPECT_EQ(Play({change, sim::Wait(300ms)}), sim::Ending::kPaused);
    EXPECT_EQ(std::to_integer<int>(driver.blocks[u"Settings"][0]), test.stored);
    EXPECT_EQ(Cached(), test.cached);
    ASSERT_NE(CurrentAdvancedPage(), nullptr);
    EXPECT_EQ(CurrentAdvancedPage()->form_id, test.form_after);
  }
}

// A driver's callback may show a form set of its own, such as a file picker, and wait for what the user picks in it.
TEST_F(SetupTest, AFormSetThatACallbackShowsIsAPageUntilItsCallbackOrTheUserLeavesIt) {
  using namespace support::ifr;
  constexpr uint16_t kPick = 40, kLookAgain = 51, kTake = 50, kFound = 52;
  // An action question ends with the string id of its configuration; zero names none.
  const Bytes no_config = sim::ValueBytes(uint16_t{0});
  const auto action = [&](uint16_t id) {
    return Question(uefi::ifr::Op::kAction, {id, 0xFFFF, kCallback, 0}, no_config);
  };
  // The text for kFound is there from the start, though the first form has no such row. That
  // "disk.img" is not shown at first therefore depends on the form, not on a missing string.
  const support::Strings picker_strings = {
      {kFormSetTitle, u"File Explorer"}, {kLookAgain, u"Look Again"}, {kTake, u"Take This One"}, {kFound, u"disk.img"}};

  sim::FormDriver picker;
  const uefi::HiiHandle picker_handle = support::Publish(
      picker, FormSet({Form(1, {action(kLookAgain), action(kTake)})}, kPickerGuid, kPickerGuid), picker_strings);
  sim::FormDriver disks;
  support::Publish(disks, FormSet({Form(1, {action(kPick)})}), {{kFormSetTitle, u"Disks"}, {kPick, u"Pick a File"}});

  uefi::FormBrowser2Protocol* browser = engine::FormBrowser2Interface();
  // Gets an entry only when SendForm has returned, so it stays empty for as long as the picker is
  // open.
  std::vector<std::pair<Status, BrowserActionRequest>> answers;
  // Starts as success, so the kUnsupported expected below can only come from the refused call.
  Status second = Status::kSuccess;
  bool second_box_shown = false;
  // Runs inside setup's own handling of the key. SendForm does not return until the picker is
  // left, so this callback stays on the stack while the user works in the nested page.
  disks.on_callback = [&](uefi::BrowserAction what, uefi::QuestionId question, uint8_t, void*, BrowserActionRequest*) {
    if (what != uefi::BrowserAction::kChanging || question != kPick) return Status::kSuccess;
    // Neither way out of the picker gives kReset, so kExit and kNone below show that SendForm
    // wrote the request.
    BrowserActionRequest request = BrowserActionRequest::kReset;
    const Status status = browser->SendForm(browser, &picker_handle, 1, &kPickerGuid, 0, nullptr, &request);
    answers.emplace_back(status, request);
    return Status::kSuccess;
  };
  picker.on_callback = [&](uefi::BrowserAction what, uefi::QuestionId question, uint8_t, void*,
                           BrowserActionRequest* request) {
    if (what != uefi::BrowserAction::kChanging) return Status::kSuccess;
    if (question == kTake) *request = BrowserActionRequest::kExit;
    // Publishes the form set again with a third row while its page is on the screen, then tries to
    // open a second picker from within the first.
    if (question == kLookAgain) {
      // It lists what it found at a label of its form; and one picker at a time.
      support::Publish(
          picker, FormSet({Form(1, {action(kLookAgain), action(kTake), action(kFound)})}, kPickerGuid, kPickerGuid),
          picker_strings);
      second = browser->SendForm(browser, &picker_handle, 1, &kPickerGuid, 0, nullptr, nullptr);
    }
    return Status::kSuccess;
  };
  const auto on_picker = [] {
    const engine::PageRecord* page = CurrentAdvancedPage();
    return page != nullptr && page->form_set.guid == kPickerGuid;
  };

  // As the boot flow has it when DEL opens setup.
  boot::State().setup_active = true;
  // The page of the disks driver is found by the default form set GUID, and Enter on its row
  // starts the callback. Play comes back with the picker open and that callback still waiting.
  EXPECT_EQ(Enter({sim::Wait(300ms), [] { GoToPage(engine::FindPageByFormSetGuid(kFormSetGuid)->id); },
                   sim::Wait(300ms), sim::kDown, sim::kEnter, sim::Wait(300ms)}),
            sim::Ending::kPaused);
  EXPECT_TRUE(on_picker());
  EXPECT_TRUE(ShowsText(u"Take This One"));
  EXPECT_FALSE(ShowsText(u"disk.img"));
  Screenshot("advanced_nested_picker");

  // The first Enter is on "Look Again" and brings up the refusal box; the second closes it. The
  // text is checked by a step between the two, since the box is gone when Play returns.
  Play({sim::kDown, sim::kEnter, sim::Wait(300ms), [&] { second_box_shown = ShowsText(u"SendForm Unsupported"); },
        sim::kEnter, sim::Wait(300ms)});
  EXPECT_TRUE(second_box_shown);
  EXPECT_EQ(second, Status::kUnsupported);
  EXPECT_TRUE(on_picker());
  EXPECT_TRUE(ShowsText(u"disk.img"));
  Screenshot("advanced_nested_picker_updated");
  // The refused second call did not end the first, which is still waiting.
  EXPECT_THAT(answers, testing::IsEmpty());

  // Its callback asks to leave: the page goes, and the caller has the request.
  Play({sim::kDown, sim::kEnter, sim::Wait(300ms)});
  EXPECT_THAT(answers, testing::ElementsAre(std::pair(Status::kSuccess, BrowserActionRequest::kExit)));
  ASSERT_NE(CurrentAdvancedPage(), nullptr);
  EXPECT_EQ(CurrentAdvancedPage()->hii_handle, disks.hii_handle());
  // The picker's form set is still published, but its page lasts only as long as the SendForm that
  // showed it.
  EXPECT_EQ(engine::FindPageByFormSetGuid(kPickerGuid), nullptr);
  EXPECT_FALSE(ShowsText(u"Take This One"));
  Screenshot("advanced_nested_picker_taken");

  // Once more, and the user leaves it with Esc, which asks for nothing; setup goes on where it was.
  Play({sim::kEnter, sim::Wait(300ms)});
  EXPECT_TRUE(on_picker());
  // Esc closes the nested page only: the waiting SendForm returns success with kNone, and the
  // disks page is shown again.
  Play({sim::kEscape, sim::Wait(300ms)});
  EXPECT_THAT(answers, testing::ElementsAre(std::pair(Status::kSuccess, BrowserActionRequest::kExit),
                                            std::pair(Status::kSuccess, BrowserActionRequest::kNone)));
  EXPECT_EQ(CurrentAdvancedPage()->hii_handle, disks.hii_handle());
  EXPECT_TRUE(ShowsText(u"Pick a File"));
  Screenshot("advanced_nested_picker_left");
}

}  // namespace
}  // namespace frontend
