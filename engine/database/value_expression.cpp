#include "engine/database/value_expression.h"

#include "engine/database/database.h"
#include "engine/database/expression.h"
#include "engine/database/questions.h"
#include "engine/variables/cache.h"

namespace engine {
namespace {

using ifr::Op;

struct StoragePlace {
  VariableIndex variable;
  size_t offset;
  size_t width;
};

Result<StoragePlace> FindVariableByVarStore(const ControlRecord& control, const ifr::StorageAccess& access) {
  const size_t width = std::min(SizeOfIfrType(access.type), sizeof(uint64_t));
  for (const VariableRecord& record : VariableList()) {
    if (record.hii_handle != control.hii_handle || record.store_id != access.store) continue;
    if (!record.name_value_store) return StoragePlace{record.index, access.store_info, width};
    if (record.name_id == access.store_info) return StoragePlace{record.index, 0, width};
  }
  return Status::kNotFound;
}

class ValueEvaluator {
 public:
  explicit ValueEvaluator(const ControlRecord& control) : control_(control) {}

  // Compilers give the expression a scope in one of two places: on its owner, or on its own first opcode.
  Result<IfrValue> Evaluate(Opcode owner) {
    TRY(owner.opens_scope() ? RunScope(owner) : Run(owner.next()));
    return stack_.PopValue();
  }

 private:
  Status RunScope(Opcode scope) {
    for (const Opcode opcode : scope.children()) TRY(Run(opcode));
    return Status::kSuccess;
  }

  Status Run(Opcode opcode) {
    if (auto result = Apply(opcode)) stack_.PushValue(TRY(std::move(*result)));
    return opcode.op() == Op::kMap ? Status::kSuccess : RunScope(opcode);
  }

  // Nothing for an opcode that is passed over.
  std::optional<Result<IfrValue>> Apply(Opcode opcode) {
    if (const auto constant = ConstantOf(opcode)) return *constant;
    if (IsComparison(opcode.op())) return Compare(opcode.op());
    if (IsArithmetic(opcode.op())) return ApplyArithmetic(opcode.op(), stack_);
    switch (opcode.op()) {
      case Op::kMap:
        return Map(opcode);
      case Op::kGet:
        return Get(opcode.As<ifr::StorageAccess>());
      case Op::kSet:
        return Set(opcode.As<ifr::StorageAccess>());
      case Op::kConditional:
        return Choose();
      case Op::kThis:
        return ReadQuestionValue(control_);
      case Op::kUndefined:
        return Status::kAborted;
      default:
        return std::nullopt;
    }
  }

  Result<IfrValue> Compare(Op op) { return IfrValue::Number(TRY(ApplyComparison(op, stack_)), ifr::Type::kUint8); }

  Result<IfrValue> Choose() {
    IfrValue if_false = TRY(stack_.PopValue());
    IfrValue if_true = TRY(stack_.PopValue());
    return std::move(static_cast<uint8_t>(TRY(stack_.PopValue()).number) != 0 ? if_true : if_false);
  }

  Result<IfrValue> Map(Opcode map) {
    const IfrValue value = TRY(stack_.PopValue());
    std::vector<IfrValue> constants;
    for (const Opcode opcode : map.descendants()) {
      if (auto constant = ConstantOf(opcode)) constants.push_back(std::move(*constant));
    }
    const size_t pairs = constants.size() / 2;
    if (pairs == 0) return Status::kInvalidParameter;
    for (size_t pair = 0; pair < pairs; ++pair) {
      if (TRY(CompareIfrValues(value, constants[2 * pair])) == 0) return constants[2 * pair + 1];
    }
    return constants[2 * (pairs - 1)];
  }

  Result<IfrValue> Get(const ifr::StorageAccess& access) const {
    const StoragePlace place = TRY(FindVariableByVarStore(control_, access));
    uint64_t number = 0;
    TRY(GetVariableSlice(place.variable, place.offset, MutableBytesOf(number).first(place.width)));
    return IfrValue::Number(number, access.type);
  }

  Result<IfrValue> Set(const ifr::StorageAccess& access) {
    const StoragePlace place = TRY(FindVariableByVarStore(control_, access));
    IfrValue value = TRY(stack_.PopValue());
    TRY(SetVariableSlice(place.variable, place.offset, BytesOf(value.number).first(place.width)));
    return value;
  }

  const ControlRecord& control_;
  ValueStack stack_;
};

}  // namespace

IfrValue EvaluateValueExpression(const ControlRecord& control, Opcode owner) {
  return ValueEvaluator(control).Evaluate(owner).value_or(IfrValue::Number(0, ifr::Type::kUndefined));
}

void RunValueExpressions(const ControlRecord& control) {
  for (const Opcode opcode : control.opcode.descendants()) {
    const bool is_default = opcode.op() == Op::kValue && opcode.parent().op() == Op::kDefault;
    if (opcode.op() != Op::kRead && opcode.op() != Op::kWrite && !is_default) continue;
    const IfrValue value = EvaluateValueExpression(control, opcode);
    if (opcode.op() == Op::kRead && value.type != ifr::Type::kUndefined) Discard(WriteQuestionValue(control, value));
  }
}

}  // namespace engine
