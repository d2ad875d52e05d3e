#include "engine/database/page_requests.h"
#include "engine/hii/config_strings.h"
#include "engine/hii/form_browser.h"
#include "engine/hii/strings.h"
#include "engine/startup/hooks.h"
#include "engine/variables/control_values.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocols.h"
#include "tests/host/engine/engine_fixture.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using uefi::BrowserActionRequest;
using Call = sim::FormDriver::Call;

class Callbacks : public EngineTest, protected FrontEnd {
 protected:
  Callbacks() { AttachFrontEnd(this); }
  ~Callbacks() override { AttachFrontEnd(nullptr); }

  Status HandleBrowserActionRequest(BrowserActionRequest request) override {
    if (request == BrowserActionRequest::kFormApply) return SavePageValues(Page(1).id);
    Flags().no_write_back = true;
    return LoadPageValues(Page(1).id);
  }
  Status EnterSetupUi() override { return run_setup(); }

  static Status BrowserCallback(size_t size, Text& data, bool retrieve) {
    return browser()->BrowserCallback(browser(), &size, data.data(), retrieve, &kStoreGuid, u"Settings");
  }
  static uefi::FormBrowser2Protocol* browser() { return FormBrowser2Interface(); }

  std::function<Status()> run_setup;
};

TEST_F(Callbacks, TheAnswerToChangingDecidesWhatIsKept) {
  struct Row {
    Status answer;
    Status result;
    int value;
    bool changed_follows;
  };
  // The user sets 5 in place of 1, and a driver that answers at all makes 6 of it.
  constexpr Row kRows[] = {{Status::kSuccess, Status::kSuccess, 6, true},
                           {Status::kUnsupported, Status::kSuccess, 5, true},
                           {Status::kNotFound, Status::kNotFound, 6, false},
                           {Status::kAccessDenied, Status::kAccessDenied, 1, false}};
  driver.blocks[u"Settings"][0] = std::byte{1};
  for (const Row& row : kRows) {
    SCOPED_TRACE(testing::PrintToString(row.answer));
    driver.on_callback = [&](BrowserAction action, QuestionId, uint8_t, void* value, BrowserActionRequest*) {
      auto& whole = *static_cast<std::array<uint8_t, sizeof(ifr::ReferenceValue)>*>(value);
      EXPECT_TRUE(IsAllZero(BytesOf(whole).subspan(1)));
      if (action == BrowserAction::kFormOpen) whole[0] = 99;
      if (action == BrowserAction::kChanged) {
        EXPECT_EQ(whole[0], row.value);
        EXPECT_EQ(Byte(1), row.value);
      }
      if (action != BrowserAction::kChanging) return Status::kSuccess;
      EXPECT_EQ(Byte(1), 1);
      if (row.answer != Status::kUnsupported) ++whole[0];
      return row.answer;
    };
    Enter(Forms({Form(1, {Numeric({1, 0, kCallback})})}));
    EXPECT_EQ(Change(1, 5), row.result);
    EXPECT_EQ(Byte(1), row.value);
    EXPECT_EQ(driver.calls.back() == (Call{BrowserAction::kChanged, 1}), row.changed_follows);
  }
}

TEST_F(Callbacks, ADriverMayReplaceTextAndItsCarrierIsEmptiedAfterwards) {
  Enter(Forms({Form(1, {String({1, 0, kCallback}, 3), Numeric({2, 6})})}), {{5, u"longer"}});
  StringId carrier = 0;
  driver.on_callback = [&](BrowserAction action, QuestionId, uint8_t, void* value, BrowserActionRequest*) {
    if (action != BrowserAction::kChanging) return Status::kSuccess;
    carrier = std::exchange(*static_cast<StringId*>(value), 5);
    EXPECT_EQ(GetHiiString(driver.hii_handle(), carrier), u"abc");
    return Status::kSuccess;
  };
  ASSERT_OK(Change(1, Copy(TextBytes(u"abc"))));
  EXPECT_EQ(TextFromBytes(Value(Control(1))), u"lon");
  EXPECT_EQ(Byte(2), 0);
  EXPECT_EQ(GetHiiString(driver.hii_handle(), carrier), u"");
}

void Scramble(MutableByteSpan field) {
  for (std::byte& byte : field) byte = static_cast<std::byte>(static_cast<int>(byte) + 1);
}

TEST_F(Callbacks, APasswordIsEncodedExactlyOnce) {
  static constexpr HookRow kHooks[] = {Attach<Scramble>(kHookPasswordEncode)};
  UseHookTable(kHooks);
  Enter(FormSet(
      {EfiVarStore(kStore, "Passwords", 81, support::kEngineVariableGuid), Form(1, {Password({1, 0, kCallback}, 2)})}));
  SetNewQuestionValue(&Control(1), TextBytes(u"a"));
  ASSERT_OK(CallQuestionCallback(Control(1), BrowserAction::kChanging));
  CallAllQuestionCallbacks(BrowserAction::kRetrieve);
  CallAllQuestionCallbacks(BrowserAction::kFormClose);
  EXPECT_EQ(Value(Control(1)), MakeBytes({'b', 1, 1, 1}));
}

TEST_F(Callbacks, ApplyAndDiscardReachThePagesBelowAndNoOthers) {
  Enter(Forms({Form(1, {Numeric({1, 0, kCallback}), Goto(10, 2)}),
               Form(2, {Numeric({2, 1}), Numeric({4, 200}), Goto(11, 1)}), Form(3, {Numeric({3, 2})})}));
  BrowserAction moment = BrowserAction::kChanged;
  BrowserActionRequest wish = BrowserActionRequest::kFormApply;
  driver.on_callback = [&](BrowserAction action, QuestionId, uint8_t, void*, BrowserActionRequest* request) {
    if (action == moment) *request = wish;
    return Status::kSuccess;
  };
  for (const QuestionId id : {3, 2, 1}) ASSERT_OK(Change(id, 7));
  EXPECT_EQ(driver.blocks[u"Settings"], MakeBytes({7, 7, 0, 0, 0, 0, 0, 0}));

  moment = BrowserAction::kChanging;
  wish = BrowserActionRequest::kFormDiscard;
  for (const QuestionId id : {3, 2, 1}) ASSERT_OK(Change(id, 9));
  EXPECT_THAT((std::vector{Byte(1), Byte(2), Byte(3)}), ElementsAre(7, 7, 9));

  driver.route_status = Status::kDeviceError;
  EXPECT_EQ(SavePageValues(Page(1).id), Status::kDeviceError);
}

TEST_F(Callbacks, BrowserCallbackReadsAndPatchesTheCachedStore) {
  driver.blocks[u"Settings"] = MakeBytes({1, 2, 3, 4});
  Enter(Forms({Form(1, {Numeric({1})})}, 4));
  Text data(64, 0);
  EXPECT_EQ(BrowserCallback(128, data, true), Status::kUnsupported);

  const ScopedValue active(Flags().form_callback_active, true);
  EXPECT_EQ(BrowserCallback(4, data, true), Status::kBufferTooSmall);
  ASSERT_OK(BrowserCallback(128, data, true));
  EXPECT_EQ(Text(data.c_str()), u"OFFSET=0&WIDTH=4&VALUE=04030201");

  const std::tuple<Text, Status, Bytes> stores[] = {
      {u"OFFSET=1&WIDTH=2&VALUE=a&OFFSET=3&WIDTH=1&VALUE=bb", Status::kSuccess, MakeBytes({1, 0xA, 0, 0xBB})},
      {u"OFFSET=0&WIDTH=1&VALUE=9&OFFSET=3&WIDTH=2&VALUE=1", Status::kInvalidParameter, MakeBytes({1, 0xA, 0, 0xBB})},
      {u"OFFSET=0&WIDTH=1", Status::kInvalidParameter, MakeBytes({1, 0xA, 0, 0xBB})},
  };
  for (auto [configuration, status, value] : stores) {
    EXPECT_EQ(BrowserCallback(2, configuration, false), status);
    EXPECT_EQ(CopyCachedVariable(Control(1).variable), value);
  }

  uefi::Handle handle = nullptr;
  ASSERT_OK(uefi::InstallProtocol(handle, *browser()));
  ASSERT_OK(SetBrowserData(MakeBytes({5, 6, 7, 8}), kStoreGuid, u"Settings"));
  EXPECT_EQ(CopyCachedVariable(Control(1).variable), MakeBytes({5, 6, 7, 8}));
}

// A sweep of callbacks converts a store once, but what a driver reads is always the store as it is.
TEST_F(Callbacks, BrowserCallbackInASweepReadsTheStoreAsItIsNow) {
  driver.blocks[u"Settings"] = MakeBytes({1, 2, 3, 4});
  Enter(Forms({Form(1, {Numeric({1})})}, 4));
  const ScopedValue active(Flags().form_callback_active, true);
  const BrowserDataSweep sweep;
  Text data(64, 0);
  for (int i = 0; i < 2; ++i) {
    ASSERT_OK(BrowserCallback(128, data, true));
    EXPECT_EQ(Text(data.c_str()), u"OFFSET=0&WIDTH=4&VALUE=04030201");
  }
  Text change = u"OFFSET=0&WIDTH=1&VALUE=9";
  ASSERT_OK(BrowserCallback(2, change, false));
  ASSERT_OK(BrowserCallback(128, data, true));
  EXPECT_EQ(Text(data.c_str()), u"OFFSET=0&WIDTH=4&VALUE=04030209");
  ASSERT_OK(SetVariableSlice(Control(1).variable, 3, MakeBytes({7})));
  ASSERT_OK(BrowserCallback(128, data, true));
  EXPECT_EQ(Text(data.c_str()), u"OFFSET=0&WIDTH=4&VALUE=07030209");
}

// A driver's "save" action keeps no value of its own: asked without a name, the browser answers with the form set's
// storage as the user has changed it, and takes the driver's changes into it.
TEST_F(Callbacks, BrowserCallbackWithoutANameMeansTheStorageOfTheFormSetOpen) {
  driver.blocks[u"Settings"] = MakeBytes({1, 2, 3, 4});
  const Bytes save = Question(Op::kAction, {.id = 2, .flags = kCallback, .store = 0}, sim::ValueBytes(StringId{5}));
  Enter(Forms({Form(1, {Numeric({1}), save})}, 4), {{5, u""}});
  ASSERT_OK(Change(1, 3));
  Text seen;
  driver.on_callback = [&](BrowserAction action, QuestionId question, uint8_t, void*, BrowserActionRequest*) {
    if (action != BrowserAction::kChanging || question != 2) return Status::kSuccess;
    Text data(64, 0);
    size_t size = data.size() * sizeof(char16_t);
    EXPECT_OK(browser()->BrowserCallback(browser(), &size, data.data(), true, nullptr, nullptr));
    seen = data.c_str();
    Text change = u"OFFSET=0&WIDTH=1&VALUE=9";
    size = (change.size() + 1) * sizeof(char16_t);
    EXPECT_OK(browser()->BrowserCallback(browser(), &size, change.data(), false, nullptr, nullptr));
    return Status::kSuccess;
  };
  ASSERT_OK(CallActionCallback(Control(2)));
  EXPECT_EQ(seen, u"OFFSET=0&WIDTH=4&VALUE=04030203");
  EXPECT_EQ(Byte(1), 9);
}

TEST_F(Callbacks, AnActionRoutesItsConfigurationAndAnUnchangedValueIsRetrieved) {
  const Bytes action = Question(Op::kAction, {2}, sim::ValueBytes(StringId{5}));
  Enter(Forms({Form(1, {Numeric({1, 0, kCallback}), action})}), {{5, u""}});
  EXPECT_OK(ProcessActionConfig(Control(2)));
  EXPECT_OK(RefreshControlValue(Control(1)));
  EXPECT_THAT(driver.calls, ElementsAre(Call{BrowserAction::kRetrieve, 1}));

  const Text header = *BuildConfigHeader(VariableList()[Control(1).variable]);
  SetHiiStringAllLanguages(driver.hii_handle(), 5, header + u"&OFFSET=0&WIDTH=1&VALUE=07");
  EXPECT_OK(ProcessActionConfig(Control(2)));
  EXPECT_OK(RefreshControlValue(Control(1)));
  EXPECT_EQ(Byte(1), 7);
  EXPECT_EQ(driver.calls.size(), 1u);
}

TEST_F(Callbacks, ARefreshEventWaitsForTheMainLoopAndEndsWithItsFormSet) {
  Enter(Forms({Form(1, {Numeric({1, 3, kCallback}, {Code(Op::kRefreshId, kOtherGuid)})})}));
  driver.blocks[u"Settings"][3] = std::byte{42};
  ASSERT_OK(uefi::SignalEventGroup(kOtherGuid));
  EXPECT_EQ(Byte(1), 0);
  ApplyPageRequests();
  EXPECT_EQ(Byte(1), 42);
  EXPECT_THAT(driver.calls, ElementsAre(Call{BrowserAction::kChanging, 1}, Call{BrowserAction::kChanged, 1}));

  driver.calls.clear();
  ASSERT_OK(uefi::SignalEventGroup(kOtherGuid));
  driver.Withdraw();
  ApplyPageRequests();
  EXPECT_THAT(driver.calls, IsEmpty());
}

TEST_F(Callbacks, SendFormShowsOnlyWhatWasAskedForAndRestoresTheLevel) {
  sim::FormDriver other;
  Publish(other, FormSet({Form(1, {})}, kOtherGuid));
  const HiiHandle handles[] = {EngineHiiHandle(), Publish(driver, Forms({Form(1, {})}))};
  auto request = BrowserActionRequest::kReset;
  const auto send = [&](size_t count) {
    return browser()->SendForm(browser(), handles, count, nullptr, 0, nullptr, &request);
  };
  run_setup = [&] {
    EXPECT_EQ(uefi::CurrentTpl(), uefi::Tpl::kApplication);
    EXPECT_EQ(send(2), Status::kUnsupported);
    TRY(ReloadSetupData());
    EXPECT_FALSE(Page(1).not_a_tab);
    EXPECT_EQ(FindPageByFormSetGuid(kOtherGuid), nullptr);
    return Status::kSuccess;
  };

  const uefi::ScopedTpl level(uefi::Tpl::kCallback);
  EXPECT_EQ(send(0), Status::kInvalidParameter);
  EXPECT_EQ(send(1), Status::kNotFound);
  EXPECT_OK(send(2));
  EXPECT_EQ(uefi::CurrentTpl(), uefi::Tpl::kCallback);
  EXPECT_EQ(request, BrowserActionRequest::kNone);
  EXPECT_EQ(ActiveSendForm(), nullptr);
}

TEST_F(Callbacks, SendFormShowsAFormSetOfAnotherClassThatSetupDoesNotList) {
  // A file picker: its class is its own GUID, its questions have no store, and it lists what it finds at a label.
  sim::FormDriver picker;
  const Bytes no_config = sim::ValueBytes(uint16_t{0});
  const Bytes label = Code(Op::kGuid, kStoreGuid, uint8_t{1}, uint16_t{0x1000});
  const Bytes default_stores =
      All({Code(Op::kDefaultStore, uint16_t{0}, uint16_t{0}), Code(Op::kDefaultStore, uint16_t{0}, uint16_t{1})});
  const HiiHandle handle =
      Publish(picker, FormSet({default_stores, Form(1, {label, Goto(1, 2)}),
                               Form(2, {String({8, 0xFFFF, kCallback, 0}, 20),
                                        Question(Op::kAction, {10, 0xFFFF, kCallback, 0}, no_config)})},
                              kOtherGuid, kOtherGuid));
  Enter(Forms({Form(1, {})}));
  EXPECT_EQ(FindPageByFormSetGuid(kOtherGuid), nullptr);

  run_setup = [&] {
    TRY(ReloadSetupData());
    EXPECT_FALSE(Page(1, kOtherGuid).not_a_tab);
    EXPECT_EQ(Control(1, kOtherGuid).destination, Page(2, kOtherGuid).id);
    EXPECT_NE(Page(2, kOtherGuid).FindQuestion(8), nullptr);
    EXPECT_NE(Page(2, kOtherGuid).FindQuestion(10), nullptr);
    return Status::kSuccess;
  };
  EXPECT_OK(browser()->SendForm(browser(), &handle, 1, &kOtherGuid, 0, nullptr, nullptr));
}

}  // namespace
}  // namespace engine
