// What setup does when another driver's form callback asks it to store, discard or leave the form.
#include "engine/database/database.h"
#include "engine/hii/callbacks.h"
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
constexpr uint16_t kValue = 10;

class BrowserActions : public SetupTest {
 protected:
  BrowserActions() {
    driver.blocks[u"Settings"] = Bytes(8);
    support::Publish(driver,
                     FormSet({VarStore(kStore, "Settings", 8), Form(kFirstForm, {Goto(20, kSubForm)}),
                              Form(kSubForm, {Numeric({kValue, 0, kCallback})})}),
                     {{kFormSetTitle, u"Driver"}, {kValue, u"Value"}, {20, u"More"}});
    EXPECT_EQ(Enter({sim::Wait(500ms)}), sim::Ending::kPaused);
  }

  static engine::ControlRecord& Question() {
    return *engine::FindQuestion(engine::FindPageByGuidAndForm(kFormSetGuid, kSubForm)->id, kValue);
  }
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
  const Case cases[] = {
      {BrowserActionRequest::kFormSubmitExit, 7, 7, kFirstForm},
      {BrowserActionRequest::kFormDiscardExit, 0, 0, kFirstForm},
      {BrowserActionRequest::kFormApply, 7, 7, kSubForm},
      {BrowserActionRequest::kFormDiscard, 0, 0, kSubForm},
  };
  for (const Case& test : cases) {
    driver.blocks[u"Settings"] = Bytes(8);
    driver.on_callback = [&](uefi::BrowserAction action, uefi::QuestionId, uint8_t, void*,
                             BrowserActionRequest* request) {
      if (action == uefi::BrowserAction::kChanging) *request = test.request;
      return Status::kSuccess;
    };
    const auto change = [] {
      GoToPage(Question().page);
      engine::ControlRecord& question = Question();
      engine::SaveOldQuestionValue(&question);
      EXPECT_OK(engine::SetVariableSlice(question.variable, question.offset, MakeBytes({7})));
      EXPECT_OK(engine::CallQuestionCallback(question, engine::BrowserAction::kChanging));
    };
    EXPECT_EQ(Play({change, sim::Wait(300ms)}), sim::Ending::kPaused);
    EXPECT_EQ(std::to_integer<int>(driver.blocks[u"Settings"][0]), test.stored);
    EXPECT_EQ(Cached(), test.cached);
    ASSERT_NE(CurrentAdvancedPage(), nullptr);
    EXPECT_EQ(CurrentAdvancedPage()->form_id, test.form_after);
  }
}

}  // namespace
}  // namespace frontend
