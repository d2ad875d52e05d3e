#include "engine/database/expression.h"
#include "platform/uefi/post_screen_service.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/unicode_collation.h"
#include "tests/host/engine/engine_fixture.h"

namespace engine {
namespace {

using testing::ElementsAre;
using Conditions = EngineTest;

const Bytes kTrue = Code(Op::kTrue);
const Bytes kFalse = Code(Op::kFalse);

Bytes Str(uint16_t id) { return Code(Op::kStringRef1, id); }
Bytes Rule(uint8_t id, Body expression) { return Scope(Code(Op::kRule, id), expression); }
Bytes UseRule(uint8_t id) { return Code(Op::kRuleRef, id); }

std::string Describe(const Result<IfrValue>& value) {
  if (!value) return "fails";
  if (value->IsString()) return '"' + Narrow(value->text.value_or(u"?")) + '"';
  if (value->type == Type::kBoolean) return value->IsTrue() ? "true" : "false";
  return value->IsScalar() ? std::to_string(static_cast<int64_t>(value->number)) : "undefined";
}

TEST_F(Conditions, ExpressionsGiveTheirValues) {
  const support::Strings strings = {{10, u"one,Two,three"}, {11, u","},    {12, u"two"},
                                    {13, u"x 0x1f"},        {14, u"az,,"}, {15, u"true"}};
  const std::pair<Bytes, const char*> cases[] = {
      {Equals(2, 5), "true"},
      {All({Scope(Equals(2, 5), {Code(Op::kNot)})}), "false"},
      {Code(Op::kEqIdId, uint16_t{1}, uint16_t{2}), "false"},
      {Code(Op::kEqIdValList, uint16_t{2}, uint16_t{2}, uint16_t{9}, uint16_t{5}), "true"},
      {Code(Op::kEqIdValList, uint16_t{3}, uint16_t{40}, uint16_t{9}), "false"},
      {All({Code(Op::kQuestionRef1, uint16_t{1}), kTrue, Code(Op::kAnd)}), "true"},
      {All({Number(2), Code(Op::kQuestionRef2)}), "5"},
      {All({Number(2), Code(Op::kQuestionRef3, uint16_t{0}, kFormSetGuid)}), "5"},
      {Equals(99, 0), "fails"},
      {All({Number(1), Number(65), Code(Op::kShiftLeft)}), "2"},
      {All({Number(3), Number(5), Code(Op::kSubtract), Number(0), Code(Op::kLessThan)}), "true"},
      {All({Number(7), Number(0x1'0000'0002), Code(Op::kModulo)}), "1"},
      {All({Number(7), Number(0), Code(Op::kDivide)}), "fails"},
      {All({kFalse, Number(1), Number(2), Code(Op::kConditional)}), "2"},
      {All({Number(3), Code(Op::kDup), Code(Op::kMultiply)}), "9"},
      {All({Number(1), Code(Op::kNot)}), "fails"},
      {All({kTrue, kTrue}), "fails"},
      {All({kTrue, Code(Op::kSecurity, kOtherGuid), Code(Op::kOr)}), "fails"},
      {All({Str(13), Code(Op::kToUint)}), "31"},
      {All({Str(12), Code(Op::kToUint)}), "0"},
      {All({Number(255), Code(Op::kToString, uint8_t{3})}), "\"FF\""},
      {All({Str(15), Code(Op::kToBoolean)}), "true"},
      {All({Str(12), Code(Op::kToBoolean)}), "undefined"},
      {All({Str(10), Str(12), Number(0), Code(Op::kFind, uint8_t{1})}), "4"},
      {All({Str(10), Str(12), Number(0), Code(Op::kFind, uint8_t{0})}), "-1"},
      {All({Str(10), Str(11), Number(1), Code(Op::kToken)}), "\"Two\""},
      {All({Str(10), Str(11), Number(5), Code(Op::kToken)}), "\"\""},
      {All({Str(10), Number(8), Code(Op::kOnes), Code(Op::kMid)}), "\"three\""},
      {All({Str(10), Str(14), Number(0), Code(Op::kSpan, uint8_t{1})}), "4"},
      {All({Str(12), Str(11), Code(Op::kCatenate), Code(Op::kLength)}), "4"},
      {All({Str(10), Str(12), Code(Op::kLessThan)}), "true"},
      {All({Str(10), Number(1), Code(Op::kEqual)}), "fails"},
      // Rule 2 shares its id with a question; rule 3 refers to itself.
      {All({UseRule(2), Number(1), Code(Op::kAdd)}), "43"},
      {UseRule(3), "fails"},
      {UseRule(4), "fails"},
  };
  Bytes questions;
  uint16_t id = 100;
  for (const auto& row : cases) questions = All({questions, If(Op::kSuppressIf, {row.first, Numeric({id++})})});
  driver.blocks[u"Settings"] = MakeBytes({1, 5, 0, 0, 0, 0, 0, 0});
  Enter(Forms({Form(1, {Checkbox({1, 0}), Numeric({2, 1}), Numeric({3, 2}), Rule(2, {Number(42)}),
                        Rule(3, {UseRule(3)}), questions})}),
        strings);

  const size_t string_count = machine.hii.StringCount(driver.hii_handle());
  for (size_t row = 0; row < std::size(cases); ++row) {
    const ControlRecord& control = Control(static_cast<QuestionId>(100 + row));
    EXPECT_EQ(Describe(EvaluateExpression(control, control.opcode.parent())), cases[row].second) << "row " << row;
  }
  EXPECT_EQ(machine.hii.StringCount(driver.hii_handle()), string_count);
}

TEST_F(Conditions, MatchAndCaseGoThroughTheCollationProtocol) {
  const Bytes upper_matches = All({Str(10), Str(11), Code(Op::kToUpper), Code(Op::kMatch)});
  Enter(Forms({Form(1, {If(Op::kSuppressIf, {upper_matches, Numeric({1})})})}), {{10, u"A*"}, {11, u"ab"}});
  EXPECT_EQ(GetControlCondition(Control(1)), ConditionState::kNormal);

  uefi::UnicodeCollationProtocol collation{};
  collation.StrUpr = sim::Efi([](auto*, char16_t* text) { *text = ToUpperAscii(*text); });
  collation.MetaiMatch =
      sim::Efi([](auto*, const char16_t* text, const char16_t* pattern) { return Text(text) + pattern == u"AbA*"; });
  uefi::Handle handle = nullptr;
  ASSERT_OK(uefi::InstallProtocol(handle, collation));
  EXPECT_EQ(GetControlCondition(Control(1)), ConditionState::kSuppressed);
}

TEST_F(Conditions, EveryScopeAroundAControlCounts) {
  const Bytes subtitle = Code(Op::kSubtitle, uint16_t{0}, uint16_t{0}, uint8_t{0});
  Enter(Forms({Form(1, {If(Op::kGrayOutIf, {kTrue, If(Op::kSuppressIf, {kTrue, Numeric({1})}), Numeric({2}),
                                            If(Op::kSuppressIf, {kFalse, Numeric({3})})}),
                        If(Op::kDisableIf, {kTrue, If(Op::kGrayOutIf, {kTrue, Numeric({4})})}), Numeric({5}),
                        If(Op::kSuppressIf, {kFalse, Scope(subtitle, {If(Op::kGrayOutIf, {kTrue, Numeric({6})})})}),
                        If(Op::kSuppressIf, {Equals(99, 0), Scope(Code(Op::kGuid, kOtherGuid), {Numeric({7})})})}),
               If(Op::kSuppressIf, {kTrue, Form(2, {Numeric({8})})})}));

  std::vector<int> states;
  for (QuestionId id = 1; id <= 8; ++id) states.push_back(static_cast<int>(GetControlCondition(Control(id))));
  EXPECT_THAT(states, ElementsAre(1, 3, 3, 1, 0, 3, 0, 1));
}

TEST_F(Conditions, ACheckboxHidesAQuestionAndAnOptionOnAnotherPage) {
  const Bytes checked = Code(Op::kQuestionRef1, uint16_t{1});
  Enter(Forms({Form(1, {Checkbox({1, 0})}),
               Form(2, {If(Op::kSuppressIf, {checked, Numeric({2, 1})}),
                        OneOf({3, 2}, {If(Op::kSuppressIf, {checked, Choice<uint8_t>(10, 0)}),
                                       If(Op::kGrayOutIf, {checked, Choice<uint8_t>(11, 1)})})})}));
  EXPECT_EQ(GetControlCondition(Control(2)), ConditionState::kNormal);
  EXPECT_EQ(GetOptionList(Control(3)).options.size(), 2u);

  ASSERT_OK(Change(1, 1));
  EXPECT_EQ(GetControlCondition(Control(2)), ConditionState::kSuppressed);
  EXPECT_THAT(GetOptionList(Control(3)).options, ElementsAre(Option{11, 1}));
}

TEST_F(Conditions, TheFirstCheckThatHoldsBlocksTheSave) {
  std::vector<Text> boxes;
  uefi::PostScreenService service{};
  service.PostMessageBox = sim::Efi([&](const char16_t* title, const char16_t* text, uefi::MessageBoxType, uint8_t*) {
    boxes.push_back(Text(title) + u": " + text);
    return Status::kSuccess;
  });
  uefi::Handle handle = nullptr;
  ASSERT_OK(uefi::InstallProtocol(handle, service));
  const Bytes self = Code(Op::kThis);
  Enter(Forms({Form(1, {Numeric({1, 0}, {Check(Op::kInconsistentIf, 10, {self, Number(5), Code(Op::kGreaterThan)}),
                                         Check(Op::kNoSubmitIf, 11, {self, Number(9), Code(Op::kGreaterThan)})}),
                        String({2, 2}, 3, {Check(Op::kNoSubmitIf, 12, {self, Str(13), Code(Op::kEqual)})})})}),
        {{11, u"Too high"}, {12, u"Reserved"}, {13, u"ab"}});

  ASSERT_OK(Change(1, 6));
  EXPECT_EQ(GetControlCondition(*Page(1).controls()[1]), ConditionState::kInconsistent);
  EXPECT_FALSE(CheckNoSubmitIf());
  ASSERT_OK(Change(2, Copy(TextBytes(u"ab"))));
  EXPECT_TRUE(CheckNoSubmitIf());
  ASSERT_OK(Change(1, 10));
  EXPECT_TRUE(CheckNoSubmitIf());
  EXPECT_THAT(boxes, ElementsAre(u"Submit error: Reserved", u"Submit error: Too high"));
}

// A check that holds on a form that the user cannot see, or cannot change, would block every save.
TEST_F(Conditions, TheConditionsAroundAFormCoverItsChecks) {
  uefi::PostScreenService service{};
  service.PostMessageBox = sim::kAlways<Status::kSuccess>;
  uefi::Handle handle = nullptr;
  ASSERT_OK(uefi::InstallProtocol(handle, service));
  const Bytes hidden = Equals(1, 1), greyed = Equals(1, 2);
  Enter(Forms({Form(1, {Numeric({1, 0})}),
               If(Op::kSuppressIf, {hidden, Form(2, {Numeric({2, 1}, {Check(Op::kNoSubmitIf, 10, {kTrue})}),
                                                     Check(Op::kNoSubmitIf, 11, {kTrue})})}),
               If(Op::kGrayOutIf, {greyed, Form(3, {Check(Op::kNoSubmitIf, 12, {kTrue})})})}));
  const auto states = [&] {
    std::vector<int> found;
    for (const FormId form : {2, 3}) {
      for (const auto& control : Page(form).controls()) {
        if (control->type == ControlType::kNoSubmitIf) found.push_back(static_cast<int>(GetControlCondition(*control)));
      }
    }
    return found;
  };
  EXPECT_THAT(states(), ElementsAre(5, 5, 5));
  EXPECT_TRUE(CheckNoSubmitIf());

  ASSERT_OK(Change(1, 1));
  EXPECT_THAT(states(), ElementsAre(1, 1, 5));
  ASSERT_OK(Change(1, 2));
  EXPECT_THAT(states(), ElementsAre(5, 5, 3));
}

TEST_F(Conditions, AFormMapsQuestionReadsAndWritesThroughItsExpressions) {
  const auto access = [](Op op, uint16_t offset) { return Code(op, kStore, offset, Type::kUint8); };
  const Bytes map = Scope(Code(Op::kMap), {Number(1), Number(10), Number(2), Number(20)});
  const Bytes read = All({Code(Op::kRead), Scope(access(Op::kGet, 4), {map})});
  const Bytes write = Scope(Code(Op::kWrite), {Code(Op::kThis), Number(1), Code(Op::kAdd), access(Op::kSet, 5)});
  driver.blocks[u"Settings"][4] = std::byte{2};
  Enter(Forms(
      {Scope(Code(Op::kFormMap, uint16_t{1}, uint16_t{0}, ifr::kStandardFormGuid), {Numeric({1}, {read, write})})}));

  EXPECT_EQ(GetControlCondition(Control(1)), ConditionState::kNormal);
  EXPECT_EQ(CopyCachedVariable(Control(1).variable), MakeBytes({20, 0, 0, 0, 2, 21, 0, 0}));
}

}  // namespace
}  // namespace engine
