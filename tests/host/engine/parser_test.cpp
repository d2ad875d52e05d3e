#include "engine/database/expression.h"
#include "engine/database/special_controls.h"
#include "engine/variables/defaults.h"
#include "platform/uefi/device_path_to_text.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/post_screen_service.h"
#include "platform/uefi/protocols.h"
#include "tests/host/engine/engine_fixture.h"
#include "tests/sim/device_paths.h"

namespace engine {
namespace {

using testing::ElementsAre;
using Parser = EngineTest;

Bytes DefaultOf(const CacheArray& defaults, QuestionId question) {
  return defaults[FindQuestion(FindPageByFormSetGuid(kFormSetGuid)->id, question)->variable];
}

TEST_F(Parser, FormsBecomeATreeUnderOneListedPage) {
  // 3 and 4 lead to each other, and nothing leads to 5.
  Enter(Forms({Form(1, {Goto(10, 2)}), Form(2, {Goto(11, 1), Goto(12, 2)}), Form(3, {Goto(13, 4)}),
               Form(4, {Goto(14, 3)}), Form(5, {})}));

  ASSERT_THAT(DriverPages(), ElementsAre(&Page(1)));
  EXPECT_EQ(Page(1).title, kFormSetTitle);
  EXPECT_TRUE(Page(1).not_a_tab);
  EXPECT_EQ(Page(1).parent, kMainPage);
  for (const FormId form : {2, 3, 5}) EXPECT_EQ(Page(form).parent, Page(1).id) << form;
  EXPECT_EQ(Page(4).parent, Page(3).id);
  EXPECT_EQ(Control(10).destination, Page(2).id);
  EXPECT_EQ(GetVariableValue<uint16_t>(kDynamicPageCountVariable).value_or(0), 1);
}

TEST_F(Parser, ControlsKeepTheirFlagsKeysAndLimits) {
  const Bytes wide = All({MakeBytes({0x22}), sim::ValueBytes(std::array<uint32_t, 3>{5, 70000, 10})});
  const Bytes unknown = Scope(Code(static_cast<Op>(0x70)), {Numeric({9})});
  Enter(Forms({Form(1, {Checkbox({1, 0, kCallback | 0x10}, 0, {Code(Op::kRefresh, uint8_t{60})}), unknown,
                        Question(Op::kNumeric, {2, 4}, wide), Code(Op::kLocked), Numeric({3, 1})})}));

  EXPECT_TRUE(Control(1).has_callback && Control(1).reset_required && !Control(1).read_only);
  EXPECT_EQ(Control(1).refresh_period, 255);
  EXPECT_EQ(Control(2).second_key, 2);
  const Opcode numeric = Control(2).opcode;
  EXPECT_THAT((std::vector{GetQuestionWidth(numeric), GetQuestionMinimum(numeric), GetQuestionMaximum(numeric),
                           GetQuestionStep(numeric)}),
              ElementsAre(4, 5, 70000, 10));
  EXPECT_TRUE(Control(3).read_only);
  EXPECT_EQ(Page(1).FindQuestion(9), nullptr);
}

TEST_F(Parser, ABadFormSetIsSkippedAndTheOthersStay) {
  const auto other = [](const Bytes& body) { return FormSet({Form(1, {body})}, kOtherGuid); };
  Bytes deep = Numeric({1});
  for (size_t i = 0; i < FormsPackage::kMaxScopeDepth; ++i) deep = If(Op::kGrayOutIf, {Code(Op::kTrue), deep});
  Bytes unclosed = other({});
  unclosed.resize(unclosed.size() - 2);
  const std::pair<const char*, Bytes> cases[] = {
      {"an opcode of length 0", other(MakeBytes({0x03, 0x00}))},
      {"a question without its fields", other(Code(Op::kNumeric, uint16_t{1}))},
      {"an opcode that runs past the end", other(MakeBytes({0x03, 0x7F}))},
      {"a scope that stays open", unclosed},
      {"scopes without end", other(deep)},
      {"no form set", Form(1, {})},
      {"a class that is not setup's", FormSet({Form(1, {})}, kOtherGuid, kOtherGuid)},
  };
  for (const auto& [fault, forms] : cases) {
    SCOPED_TRACE(fault);
    sim::FormDriver bad;
    Publish(bad, forms);
    Enter(Forms({Form(1, {Numeric({1})})}));
    EXPECT_THAT(DriverPages(), ElementsAre(&Page(1)));
  }
}

TEST_F(Parser, DefaultsCoverExactlyTheirQuestion) {
  driver.blocks[u"Settings"] = Bytes(16, std::byte{0xEE});
  const Bytes list = MakeBytes({2, 0, 1, 0});
  const Bytes bit_field = Scope(Code(Op::kGuid, ifr::kBitFieldStorageGuid), {Checkbox({6, 15}, 1)});
  const Bytes computed = Scope(Code(Op::kDefault, uint16_t{0}, Type::kOther),
                               {Scope(Code(Op::kValue), {Number(1), Number(2), Code(Op::kAdd)})});
  Enter(Forms({Form(1, {Checkbox({1, 0}, 1), OneOf({2, 1}, {Choice<uint16_t>(0, 7, 0x10), Choice<uint8_t>(0, 8, 0x20)}),
                        String({3, 3}, 3, {Default(Type::kString, uint16_t{5})}),
                        OrderedList({4, 9}, 2,
                                    {Choice<uint16_t>(0, 1), Choice<uint16_t>(0, 2), Default(Type::kBuffer, list)}),
                        Numeric({5, 13}, {Default(Type::kUint8, uint8_t{4}, 0x20), Default(Type::kUint8, uint8_t{3})}),
                        bit_field, Numeric({7, 14}, {computed})})},
              16),
        {{5, u"ab"}});

  EXPECT_EQ(DefaultOf(StandardDefaults(), 1), MakeBytes({1, 7, 0xEE, 'a', 0, 'b', 0, 0, 0, 2, 0, 1, 0, 3, 0xEE, 0xEE}));
  EXPECT_EQ(DefaultOf(ManufacturingDefaults(), 1),
            MakeBytes({0, 8, 0xEE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0xEE, 0xEE}));
  EXPECT_EQ(Byte(1), 0xEE);
  EXPECT_TRUE(Control(7).default_by_expression);
  EXPECT_EQ(Page(1).FindQuestion(6), nullptr);
}

TEST_F(Parser, QuestionsWithoutAStoreDisturbNothing) {
  const Bytes setup(8, std::byte{0xEE});
  machine.variables.Set(u"Setup", support::kEngineVariableGuid, setup);
  const Bytes reference = Default(Type::kRef, ifr::ReferenceValue{1, 2, kFormSetGuid, 0});
  Enter(Forms({Form(1, {Numeric({2, 0xFFFF, 0, 0}), Numeric({3, 0, 0, 99}, {Default(Type::kUint8, uint8_t{5})}),
                        Question(Op::kRef, {4}, {}, {reference})}),
               Form(2, {Numeric({1, 0xFFFF, 0, 0})})}));
  ASSERT_OK(Change(1, 11));
  ASSERT_OK(Change(2, 22));

  EXPECT_THAT((std::vector{Byte(1), Byte(2), Byte(3)}), ElementsAre(11, 22, 5));
  EXPECT_EQ(Control(4).destination, Page(2).id);
  EXPECT_EQ(StandardDefaults()[kSetupVariable], setup);
  EXPECT_OK(SaveAll());
  EXPECT_EQ(machine.variables.Get(u"Setup", support::kEngineVariableGuid), setup);
  EXPECT_EQ(driver.blocks[u"Settings"], Bytes(8));
}

TEST_F(Parser, NameValueQuestionsKeepSeparateValues) {
  // The block store shares the GUID, and the name "D" also occurs in "GUID=".
  driver.named_values = {{u"D", u"07"}, {u"Host", u"00610062"}};
  Enter(Forms({Code(Op::kVarStoreNameValue, uint16_t{2}, kStoreGuid),
               Form(1, {Numeric({1, 0}), Numeric({2, 5, 0, 2}), String({3, 6, 0, 2}, 5)})}),
        {{5, u"D"}, {6, u"Host"}});
  EXPECT_EQ(Byte(2), 7);
  EXPECT_EQ(TextFromBytes(Value(Control(3))), u"ab");

  ASSERT_OK(Change(1, 1));
  ASSERT_OK(Change(2, 0xAB));
  ASSERT_OK(Change(3, Copy(TextBytes(u"xyz"))));
  ASSERT_OK(SaveAll());
  EXPECT_EQ(driver.named_values, (std::map<Text, Text>{{u"D", u"AB"}, {u"Host", u"00780079007A"}}));
  EXPECT_EQ(driver.blocks[u"Settings"].front(), std::byte{1});
}

TEST_F(Parser, EveryVariableFromTheThreeHundredthOnIsReportedAndKept) {
  std::vector<Text> boxes;
  uefi::PostScreenService service{};
  service.PostInfoBox = sim::Efi([&](const char16_t* title, const char16_t* text, size_t, uefi::EventHandle*) {
    boxes.push_back(Text(title) + u": " + text);
    return Status::kSuccess;
  });
  uefi::Handle handle = nullptr;
  ASSERT_OK(uefi::InstallProtocol(handle, service));

  while (VariableList().size() < 299) AppendVariableRecord({});
  EXPECT_THAT(boxes, testing::IsEmpty());
  AppendVariableRecord({});
  EXPECT_EQ(AppendVariableRecord({}).index, 300u);
  EXPECT_EQ(boxes, std::vector<Text>(2, u" Unrecoverable Error: Reached ZUL Maximum supported variables"));
}

TEST_F(Parser, LongReferencesFindOtherFormSetsOrFallBack) {
  sim::FormDriver other;
  Publish(other, FormSet({Form(1, {Goto(1, 2)}), Form(2, {})}, kOtherGuid));
  const auto target = [](const Guid& guid) { return All({sim::ValueBytes(uint16_t{77}), sim::ValueBytes(guid)}); };
  Enter(Forms({Form(1, {Goto(1, 2, target(kOtherGuid)), Goto(2, 2, target(kStoreGuid)),
                        Goto(3, 2, All({target({}), sim::ValueBytes(uint16_t{5})}))}),
               Form(2, {})}),
        {{5, u"PciRoot(0x9)"}});

  EXPECT_EQ(Control(1).destination, Page(2, kOtherGuid).id);
  EXPECT_EQ(Control(1).target_question, 77);
  EXPECT_EQ(Page(2, kOtherGuid).parent, Page(1).id);
  EXPECT_EQ(Control(2).destination, Page(2).id);
  EXPECT_EQ(Control(3).destination, Page(1).id);
}

Text PathText(const Bytes& path) {
  auto* converter = uefi::LocateProtocol<uefi::DevicePathToTextProtocol>();
  const uefi::PoolPtr<char16_t> text(converter->ConvertDevicePathToText(sim::AsProtocol(path), false, false));
  return text.get();
}

TEST_F(Parser, TwoInstancesOfADriverEachFindTheirOwnFormsAndAskedForDevice) {
  // Two cards of one model: one form set GUID, two device paths, two stores.
  sim::FormDriver first(sim::PciPath(3, 0)), second(sim::PciPath(4, 0));
  first.blocks[u"Settings"] = MakeBytes({1, 3, 0, 0, 0, 0, 0, 0});
  second.blocks[u"Settings"] = MakeBytes({2, 4, 0, 0, 0, 0, 0, 0});
  constexpr StringId kFirstPath = 20, kSecondPath = 21;
  const support::Strings strings = {{kFirstPath, PathText(first.device_path())},
                                    {kSecondPath, PathText(second.device_path())}};
  const Bytes own_form_set = All({sim::ValueBytes(uint16_t{0}), sim::ValueBytes(kFormSetGuid)});
  const auto read = [](uint16_t question, StringId device, const Guid& form_set) {
    return All({Number(question), Code(Op::kQuestionRef3, device, form_set)});
  };
  const Bytes forms =
      Forms({Form(1, {Goto(1, 2, own_form_set), Goto(2, 3, All({own_form_set, sim::ValueBytes(kFirstPath)})),
                      Numeric({5}), If(Op::kSuppressIf, {read(5, 0, kFormSetGuid), Numeric({10, 2})}),
                      If(Op::kSuppressIf, {read(6, kSecondPath, {}), Numeric({11, 3})}),
                      If(Op::kSuppressIf, {read(5, kFirstPath, kFormSetGuid), Numeric({12, 4})})}),
             Form(2, {Numeric({6, 1})}), Form(3, {})});
  Publish(first, forms, strings);
  Publish(second, forms, strings);
  ASSERT_OK(ReloadSetupData());

  const auto page = [](const sim::FormDriver& instance, FormId form) {
    const auto found = std::ranges::find_if(PageList(), [&](const Ref<PageRecord>& each) {
      return each->hii_handle == instance.hii_handle() && each->form_id == form;
    });
    if (found == PageList().end()) sim::Fail("no page for form " + std::to_string(form));
    return found->get();
  };
  const auto value = [&](const sim::FormDriver& instance, QuestionId question) {
    const ControlRecord& control = *FindQuestion(page(instance, 1)->id, question);
    const auto result = EvaluateExpression(control, control.opcode.parent());
    return result ? static_cast<int>(result->number) : -1;
  };
  for (const sim::FormDriver* instance : {&first, &second}) {
    SCOPED_TRACE(instance == &first ? "first" : "second");
    EXPECT_EQ(FindQuestion(page(*instance, 1)->id, 1)->destination, page(*instance, 2)->id);
    EXPECT_EQ(page(*instance, 2)->parent, page(*instance, 1)->id);
    EXPECT_EQ(FindQuestion(page(*instance, 1)->id, 2)->destination, page(first, 3)->id);
    EXPECT_EQ(value(*instance, 10), instance == &first ? 1 : 2);
    EXPECT_EQ(value(*instance, 11), 4);
    EXPECT_EQ(value(*instance, 12), 1);
  }
}

TEST_F(Parser, PrebuiltPagesAreRenumberedAndKeepTheirVariablesFlags) {
  // The first form set had one page at build time and has two now; the second is not installed.
  SetupDataBlob blob = support::BareSetupData();
  blob.form_sets.push_back({{kFormSetGuid}, 1});
  blob.pages.push_back({{.form_set = {kFormSetGuid}, .form_id = 1, .id = 1}, {}});
  blob.pages.push_back({{.form_set = {kOtherGuid}, .form_id = 1, .id = 2}, {}});
  blob.pages.push_back({{.form_set = {kOtherGuid}, .form_id = 2, .id = 3, .parent = 2}, {}});
  blob.variables[30] = {.index = 30, .guid = kStoreGuid, .name = u"Settings", .size = 8, .never_written = true};
  InstallSetupData(blob);
  Enter(Forms({Form(1, {Numeric({1})}), Form(2, {})}));

  ASSERT_EQ(PageList().size(), 5u);
  EXPECT_EQ(Page(1).id, 1);
  EXPECT_EQ(PageList()[4]->parent, 3);
  EXPECT_FALSE(PageList()[4]->IsLive());
  EXPECT_EQ(Control(1).variable, 30u);
  ASSERT_OK(SaveAll());
  EXPECT_THAT(driver.routed, testing::IsEmpty());
}

TEST_F(Parser, APrebuiltPageServesOnlyThePackageItWasMadeFrom) {
  constexpr StringId kPrebuiltTitle = 0x4242;
  const Bytes forms = Forms({Form(1, {Numeric({1})})});
  const size_t length = sim::FormPackage(forms).size();
  for (const size_t recorded : {length, length + 2}) {
    SetupDataBlob blob = support::BareSetupData();
    blob.form_sets.push_back({{kFormSetGuid}, recorded});
    blob.pages.push_back({{.form_set = {kFormSetGuid}, .form_id = 1, .title = kPrebuiltTitle, .id = 1}, {}});
    InstallSetupData(blob);
    Enter(forms);

    // The prebuilt page has no controls; the parsed one has the package's question.
    const bool prebuilt = recorded == length;
    EXPECT_EQ(Page(1).title == kPrebuiltTitle, prebuilt) << recorded;
    EXPECT_EQ(Page(1).FindQuestion(1) == nullptr, prebuilt) << recorded;
    EXPECT_EQ(PageList().size(), 2u) << recorded;
  }
}

TEST_F(Parser, AGroupTemplateIsClonedWithItsOwnKeyAndHoldsTheDriverPages) {
  SetupDataBlob blob = support::BareSetupData();
  blob.pages.push_back({{.form_set = {kFormSetGuid}, .form_id = 1, .id = 1}, {}});
  blob.form_sets.push_back({{kFormSetGuid}, 1});
  blob.special_variables.push_back(
      {.guid = support::kDynamicPageCountGuid, .paths = {}, .kind = SpecialKind::kDriverPages});
  InstallSetupData(blob);
  sim::FormDriver other;
  Publish(other, FormSet({Form(1, {})}, kOtherGuid));
  const Bytes group = If(Op::kSuppressIf, {Equals(2, kRepeatedGroup), Goto(3, 1)});
  Enter(Forms({EfiVarStore(2, "DynamicPageCount", 2, support::kDynamicPageCountGuid),
               Form(1, {Numeric({1}), Numeric({2, 0, 0, 2}), Goto(4, 2)}),
               Form(2, {If(Op::kGrayOutIf, {Equals(1, 9), group, Numeric({5})})})}));

  EXPECT_EQ(Page(1, kOtherGuid).parent, Page(2).id);
  EXPECT_EQ(GetConditionValue(Control(3)), kRepeatedGroup);
  EXPECT_EQ(GetConditionVariable(Control(3)), kDynamicPageCountVariable);
  EXPECT_EQ(GetConditionValue(Control(5)), kNotSpecial);
  EXPECT_EQ(GetControlCondition(*CloneControl(Control(3), 0)), ConditionState::kNormal);
  EXPECT_EQ(GetControlCondition(*CloneControl(Control(3), 1)), ConditionState::kSuppressed);
}

}  // namespace
}  // namespace engine
