#include "engine/database/expression.h"

#include <algorithm>

#include "engine/database/database.h"
#include "engine/database/questions.h"
#include "engine/database/references.h"
#include "engine/database/string_operators.h"
#include "engine/hii/strings.h"
#include "engine/variables/cache.h"

namespace engine {
namespace {

using ifr::Op;
using ifr::Type;

constexpr uint16_t kUefiVersion = 0x0231;
// Rules may refer to each other, in a circle or many times over.
constexpr size_t kMaxRuleDepth = 16;
constexpr size_t kMaxOperations = 4096;

size_t ValueWidth(const ControlRecord& question) {
  return std::min(GetQuestionWidth(question.opcode), sizeof(uint64_t));
}

// A check is about the question that it follows in its page's list.
const ControlRecord* FindCheckedQuestion(const ControlRecord& check) {
  const PageRecord* page = GetPageRecord(check.page);
  if (page == nullptr) return nullptr;
  const ControlRecord* question = nullptr;
  for (const auto& control : page->controls()) {
    if (control->opcode == check.opcode) return question;
    if (!IsCheck(control->opcode.op())) question = control.get();
  }
  return nullptr;
}

Result<IfrValue> ReadQuestionText(const ControlRecord& question) {
  Bytes field(GetQuestionWidth(question.opcode));
  TRY(GetVariableSlice(question.variable, question.offset, field));
  Text text = TextFromBytes(field);
  if (text.empty()) return Status::kNotStarted;
  return IfrValue::String(std::move(text));
}

class Evaluator {
 public:
  explicit Evaluator(const ControlRecord& control) : control_(control) {}

  Result<IfrValue> Evaluate(Opcode opening, size_t rule_depth) {
    if (!opening.opens_scope() || rule_depth > kMaxRuleDepth) return Status::kInvalidParameter;
    ValueStack stack;
    for (Opcode opcode = opening.next(); IsExpressionOpcode(opcode.op()); opcode = opcode.next()) {
      if (++operations_ > kMaxOperations) return Status::kOutOfResources;
      const bool is_rule = opcode.op() == Op::kRuleRef;
      stack.PushValue(
          TRY(is_rule ? Evaluate(FindRule(opcode.Operand<uint8_t>()), rule_depth + 1) : Apply(opcode, stack)));
    }
    IfrValue result = TRY(stack.PopValue());
    if (!stack.empty()) return Status::kInvalidParameter;
    return result;
  }

 private:
  Result<IfrValue> Apply(Opcode opcode, ValueStack& stack) const {
    const Op op = opcode.op();
    if (const auto constant = ConstantOf(opcode)) return *constant;
    if (IsComparison(op)) return IfrValue::Boolean(TRY(ApplyComparison(op, stack)));
    if (IsArithmetic(op)) return ApplyArithmetic(op, stack);
    switch (op) {
      case Op::kTrue:
      case Op::kFalse:
        return IfrValue::Boolean(op == Op::kTrue);
      case Op::kZero:
      case Op::kOne:
        return IfrValue::Number(op == Op::kOne, Type::kUint8);
      case Op::kOnes:
        return IfrValue::Number(UINT64_MAX);
      case Op::kVersion:
        return IfrValue::Number(kUefiVersion, Type::kUint16);
      case Op::kUndefined:
        return IfrValue();
      case Op::kAnd:
      case Op::kOr:
        return ApplyLogic(op, stack);
      case Op::kNot:
        return IfrValue::Boolean(!TRY(stack.PopBoolean()));
      case Op::kBitwiseNot:
        return IfrValue::Number(~TRY(stack.PopScalar()));
      case Op::kConditional:
        return Choose(stack);
      case Op::kDup:
        return Duplicate(stack);
      case Op::kEqIdVal:
      case Op::kEqIdId:
      case Op::kEqIdValList:
        return IfrValue::Boolean(TRY(CompareQuestion(opcode)));
      case Op::kThis:
        return ReadThis();
      case Op::kQuestionRef1:
        return Read(control_.page, opcode.Operand<QuestionId>());
      case Op::kQuestionRef2:
        return Read(control_.page, TRY(PopId(stack)));
      case Op::kQuestionRef3:
        return ReadElsewhere(opcode.As<ifr::QuestionRef3>(), TRY(PopId(stack)));
      case Op::kStringRef1:
        return IfrValue::String(GetHiiString(control_.hii_handle, opcode.Operand<StringId>()));
      case Op::kStringRef2:
        return IfrValue::String(GetHiiString(control_.hii_handle, TRY(PopId(stack))).value_or(Text()));
      default:
        return ApplyStringOperator(opcode, stack);
    }
  }

  static Result<IfrValue> ApplyLogic(Op op, ValueStack& stack) {
    const bool right = TRY(stack.PopBoolean());
    const bool left = TRY(stack.PopBoolean());
    return IfrValue::Boolean(op == Op::kAnd ? left && right : left || right);
  }

  static Result<IfrValue> Choose(ValueStack& stack) {
    IfrValue if_false = TRY(stack.PopValue());
    IfrValue if_true = TRY(stack.PopValue());
    return std::move(TRY(stack.PopBoolean()) ? if_true : if_false);
  }

  static Result<IfrValue> Duplicate(ValueStack& stack) {
    IfrValue value = TRY(stack.PopValue());
    stack.PushValue(value);
    return value;
  }

  static Result<uint16_t> PopId(ValueStack& stack) {
    const IfrValue id = TRY(stack.PopValue());
    if (!id.IsNumber() || id.number > UINT16_MAX) return Status::kNotFound;
    return static_cast<uint16_t>(id.number);
  }

  static Result<IfrValue> Read(PageId page, QuestionId id) {
    const ControlRecord* question = FindQuestion(page, id);
    if (question == nullptr) return Status::kNotFound;
    return ReadQuestionValue(*question);
  }

  Result<IfrValue> ReadThis() const {
    if (!IsCheck(control_.opcode.op())) return ReadQuestionValue(control_);
    const ControlRecord* question = FindCheckedQuestion(control_);
    if (question == nullptr) return Status::kNotFound;
    return question->type == ControlType::kString ? ReadQuestionText(*question) : ReadQuestionValue(*question);
  }

  // Another form set's question: by GUID in the caller's own instance unless a device names another, or in the one
  // form set of a device.
  Result<IfrValue> ReadElsewhere(const ifr::QuestionRef3& place, QuestionId id) const {
    const auto path = place.device_path != 0 ? GetHiiString(control_.hii_handle, place.device_path) : std::nullopt;
    std::vector<PageRecord*> pages = path ? FindPagesByDevicePath(*path) : std::vector<PageRecord*>();
    if (place.form_set != Guid{}) {
      std::erase_if(pages, [&](const PageRecord* page) { return page->form_set.guid != place.form_set; });
      const PageRecord* page =
          pages.empty() ? FindPageByFormSetGuid(place.form_set, control_.hii_handle) : pages.front();
      if (page == nullptr) return Status::kInvalidParameter;
      return Read(page->id, id);
    }
    // The question may be on any form of the form set; a device with two form sets leaves it open which.
    const auto other_form_set = [&](const PageRecord* page) { return page->hii_handle != pages.front()->hii_handle; };
    if (std::ranges::any_of(pages, other_form_set)) return Status::kInvalidParameter;
    return Read(pages.empty() ? control_.page : pages.front()->id, id);
  }

  Result<bool> CompareQuestion(Opcode comparison) const {
    const auto operands = comparison.As<ifr::EqId>();
    const uint64_t value = TRY(Read(control_.page, operands.question)).number;
    if (comparison.op() == Op::kEqIdId) return value == TRY(Read(control_.page, operands.operand)).number;
    if (comparison.op() == Op::kEqIdVal) return value == GetComparedValue(control_, comparison);

    const size_t count = std::min<size_t>(operands.operand, comparison.BytesFrom(sizeof(operands)).size() / 2);
    for (size_t i = 0; i < count; ++i) {
      const uint16_t listed =
          i == 0 ? GetComparedValue(control_, comparison) : comparison.As<uint16_t>(sizeof(operands) + 2 * i);
      if (listed == static_cast<uint16_t>(value)) return true;
    }
    return false;
  }

  Opcode FindRule(uint8_t id) const {
    const PageRecord* page = GetPageRecord(control_.page);
    if (page == nullptr) return {};
    for (const auto& control : page->controls()) {
      if (control->type == ControlType::kRule && control->question_id == id) return control->opcode;
    }
    return {};
  }

  const ControlRecord& control_;
  size_t operations_ = 0;
};

}  // namespace

Result<IfrValue> EvaluateExpression(const ControlRecord& control, Opcode opening) {
  return Evaluator(control).Evaluate(opening, 0);
}

bool IsExpressionOpcode(Op op) {
  constexpr std::pair<Op, Op> kRanges[] = {
      {Op::kEqIdVal, Op::kNot}, {Op::kToLower, Op::kMap},       {Op::kVersion, Op::kVersion},   {Op::kMatch, Op::kSet},
      {Op::kEqual, Op::kSpan},  {Op::kCatenate, Op::kCatenate}, {Op::kSecurity, Op::kSecurity},
  };
  return op >= Op::kMatch2 ||
         std::ranges::any_of(kRanges, [op](const auto& range) { return op >= range.first && op <= range.second; });
}

uint16_t GetComparedValue(const ControlRecord& control, Opcode comparison) {
  if (comparison == control.overridden_comparison) return control.compared_value;
  return comparison.As<uint16_t>(comparison.op() == Op::kEqIdVal ? offsetof(ifr::EqId, operand) : sizeof(ifr::EqId));
}

Result<IfrValue> ReadQuestionValue(const ControlRecord& question) {
  uint64_t number = 0;
  TRY(GetVariableSlice(question.variable, question.offset, MutableBytesOf(number).first(ValueWidth(question))));
  return question.opcode.op() == Op::kCheckbox ? IfrValue::Boolean(number != 0) : IfrValue::Number(number);
}

Status WriteQuestionValue(const ControlRecord& question, const IfrValue& value) {
  return SetVariableSlice(question.variable, question.offset, BytesOf(value.number).first(ValueWidth(question)));
}

}  // namespace engine
