#include "engine/database/ifr_value.h"

namespace engine {

using ifr::Op;
using ifr::Type;

Result<IfrValue> ValueStack::PopValue() {
  if (values_.empty()) return Status::kAccessDenied;
  IfrValue value = std::move(values_.back());
  values_.pop_back();
  return value;
}

Result<uint64_t> ValueStack::PopNumber() {
  const IfrValue value = TRY(PopValue());
  if (!value.IsNumber()) return Status::kInvalidParameter;
  return value.number;
}

Result<uint64_t> ValueStack::PopScalar() {
  const IfrValue value = TRY(PopValue());
  if (!value.IsScalar()) return Status::kInvalidParameter;
  return value.number;
}

Result<bool> ValueStack::PopBoolean() {
  const IfrValue value = TRY(PopValue());
  if (value.type != Type::kBoolean) return Status::kInvalidParameter;
  return value.IsTrue();
}

Result<Text> ValueStack::PopText() {
  IfrValue value = TRY(PopValue());
  if (!value.IsString()) return Status::kUnsupported;
  if (!value.text) return Status::kNotFound;
  return std::move(*value.text);
}

std::optional<IfrValue> ConstantOf(Opcode opcode) {
  switch (opcode.op()) {
    case Op::kUint8:
      return IfrValue::Number(opcode.Operand<uint8_t>(), Type::kUint8);
    case Op::kUint16:
      return IfrValue::Number(opcode.Operand<uint16_t>(), Type::kUint16);
    case Op::kUint32:
      return IfrValue::Number(opcode.Operand<uint32_t>(), Type::kUint32);
    case Op::kUint64:
      return IfrValue::Number(opcode.Operand<uint64_t>());
    default:
      return std::nullopt;
  }
}

Result<int> CompareIfrValues(const IfrValue& left, const IfrValue& right) {
  if (left.IsScalar() && right.IsScalar()) {
    const auto difference = static_cast<int64_t>(left.number - right.number);
    return (difference > 0) - (difference < 0);
  }
  if (!left.text || !right.text) return Status::kInvalidParameter;
  return left.text->compare(*right.text);
}

bool IsComparison(Op op) { return op >= Op::kEqual && op <= Op::kLessEqual; }

Result<bool> ApplyComparison(Op op, ValueStack& stack) {
  const IfrValue right = TRY(stack.PopValue());
  const IfrValue left = TRY(stack.PopValue());
  if (right.type == Type::kTime || right.type == Type::kDate) return Status::kInvalidParameter;
  const int order = TRY(CompareIfrValues(left, right));
  switch (op) {
    case Op::kEqual:
      return order == 0;
    case Op::kNotEqual:
      return order != 0;
    case Op::kGreaterThan:
      return order > 0;
    case Op::kGreaterEqual:
      return order >= 0;
    case Op::kLessThan:
      return order < 0;
    default:
      return order <= 0;
  }
}

bool IsArithmetic(Op op) { return op >= Op::kBitwiseAnd && op <= Op::kModulo && op != Op::kBitwiseNot; }

Result<IfrValue> ApplyArithmetic(Op op, ValueStack& stack) {
  const uint64_t right = TRY(stack.PopScalar());
  const uint64_t left = TRY(stack.PopScalar());
  const uint64_t shift = right % 64;
  const auto factor = static_cast<uint32_t>(right);
  switch (op) {
    case Op::kBitwiseAnd:
      return IfrValue::Number(left & right);
    case Op::kBitwiseOr:
      return IfrValue::Number(left | right);
    case Op::kShiftLeft:
      return IfrValue::Number(left << shift);
    case Op::kShiftRight:
      return IfrValue::Number(left >> shift);
    case Op::kAdd:
      return IfrValue::Number(left + right);
    case Op::kSubtract:
      return IfrValue::Number(left - right);
    case Op::kMultiply:
      return IfrValue::Number(left * factor);
    default:
      if (factor == 0) return Status::kInvalidParameter;
      return IfrValue::Number(op == Op::kDivide ? left / factor : left % factor);
  }
}

}  // namespace engine
