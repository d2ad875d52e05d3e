#include "engine/database/page_requests.h"

#include "engine/startup/entry.h"
#include "tests/host/engine/engine_fixture.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PageRequests : public EngineTest, protected FrontEnd {
 protected:
  PageRequests() { AttachFrontEnd(this); }
  ~PageRequests() override { AttachFrontEnd(nullptr); }

  void OnPageRemoved(const PageRecord& page) override { removed.push_back(page.id); }
  void BuildPageContent(PageId page) override { built.push_back(page); }
  void GoToPage(PageId page) override { shown.push_back(page); }

  uint64_t DynamicPageCount() {
    return *machine.variables.GetValue<uint64_t>(u"DynamicPageCount", support::kDynamicPageCountGuid);
  }

  std::vector<PageId> removed, built, shown;
};

TEST_F(PageRequests, ACallbackThatAddsAQuestionShowsItInPlaceAndKeepsTheEdits) {
  const auto forms = [](const Bytes& extra) {
    return Forms({Form(1, {Numeric({1, 0, kCallback}), Goto(10, 2)}), Form(2, {extra, Numeric({2, 0xFFFF, 0, 0})})});
  };
  Enter(forms({}));
  driver.on_callback = [&](BrowserAction action, QuestionId, uint8_t, void*, uefi::BrowserActionRequest*) {
    if (action == BrowserAction::kChanged) {
      Publish(driver, forms(Numeric({3, 0xFFFF, 0, 0}, {Default(Type::kUint8, uint8_t{33})})));
    }
    return Status::kSuccess;
  };
  const Ref<ControlRecord> held = &Control(1);
  const size_t variable_count = VariableList().size();
  CurrentPageIndex() = Page(2).id;
  ASSERT_OK(Change(2, 22));
  ASSERT_OK(Change(1, 11));
  EXPECT_EQ(Page(2).FindQuestion(3), nullptr);

  ApplyPageRequests();
  EXPECT_THAT((std::vector{Byte(1), Byte(2), Byte(3)}), ElementsAre(11, 22, 33));
  EXPECT_THAT(removed, ElementsAre(1, 2));
  EXPECT_THAT(built, ElementsAre(1, 2));
  EXPECT_THAT(shown, ElementsAre(2));
  EXPECT_EQ(Control(10).destination, 2);
  EXPECT_EQ(VariableList().size(), variable_count);
  EXPECT_EQ(DynamicPageCount(), 1u);
  EXPECT_EQ(held->hii_handle, nullptr);
  EXPECT_EQ(GetQuestionMaximum(held->opcode), 255u);
}

TEST_F(PageRequests, ANewFormSetKeepsItsStoredValuesAndGetsDefaultsForTheRest) {
  ASSERT_OK(ReloadSetupData());
  driver.blocks[u"Settings"][0] = std::byte{4};
  const Bytes nine = Default(Type::kUint8, uint8_t{9});
  Publish(driver, Forms({Form(1, {})}));
  Publish(driver, FormSet({EfiVarStore(2, "Missing", 4), VarStore(kStore, "Settings", 8),
                           Form(1, {Numeric({1}, {nine}), Numeric({2, 1, 0, 2}, {nine})})}));
  sim::FormDriver fleeting;
  Publish(fleeting, FormSet({Form(1, {})}, kOtherGuid));
  fleeting.Withdraw();
  ApplyPageRequests();

  EXPECT_EQ(PageList().size(), 2u);
  EXPECT_EQ(DynamicPageCount(), 1u);
  EXPECT_EQ(Byte(1), 4);
  EXPECT_EQ(StandardDefaults()[Control(1).variable].front(), std::byte{9});
  EXPECT_EQ(CopyCachedVariable(Control(2).variable), MakeBytes({0, 9, 0, 0}));
}

TEST_F(PageRequests, RemovingAFormSetAndThenSavingIsClean) {
  Enter(Forms({Form(1, {Numeric({1, 0, kCallback}, {Check(Op::kNoSubmitIf, 0, {Code(Op::kTrue)})})})}));
  const Ref<ControlRecord> held = &Control(1);
  CurrentPageIndex() = Page(1).id;
  driver.Withdraw();
  ApplyPageRequests();

  EXPECT_THAT(shown, ElementsAre(DriverFormsParentPage()));
  EXPECT_EQ(DynamicPageCount(), 0u);
  EXPECT_THAT(LiveControls(), IsEmpty());
  EXPECT_TRUE(IsError(CallQuestionCallback(*held, BrowserAction::kRetrieve)));
  EXPECT_OK(SaveAll());
  EXPECT_OK(SetupEngineExit(Status::kSuccess));
  EXPECT_THAT(driver.routed, IsEmpty());
  EXPECT_THAT(driver.calls, IsEmpty());
}

}  // namespace
}  // namespace engine
