// The typed values of IFR expressions, their stack, and the operators that depend on nothing but their operands.
#pragma once

#include <optional>
#include <vector>

#include "engine/database/forms_package.h"
#include "platform/base/text.h"

namespace engine {

// A string carries its text, so that evaluating a condition leaves nothing behind in its driver's string package.
struct IfrValue {
  static IfrValue Number(uint64_t number, ifr::Type type = ifr::Type::kUint64) { return {type, number, {}}; }
  static IfrValue Boolean(bool value) { return Number(value, ifr::Type::kBoolean); }
  static IfrValue String(std::optional<Text> text) { return {ifr::Type::kString, 0, std::move(text)}; }

  bool IsNumber() const { return type <= ifr::Type::kUint64; }
  // A number, a boolean, a time or a date.
  bool IsScalar() const { return type <= ifr::Type::kDate; }
  bool IsString() const { return type == ifr::Type::kString; }
  bool IsTrue() const { return IsScalar() && number != 0; }

  ifr::Type type = ifr::Type::kOther;
  uint64_t number = 0;
  std::optional<Text> text;  // Nothing when the string is missing from its package.
};

class ValueStack {
 public:
  bool empty() const { return values_.empty(); }
  void PushValue(IfrValue value) { values_.push_back(std::move(value)); }
  Result<IfrValue> PopValue();

  // These fail for a value of another type.
  Result<uint64_t> PopNumber();
  Result<uint64_t> PopScalar();
  Result<bool> PopBoolean();
  Result<Text> PopText();

 private:
  std::vector<IfrValue> values_;
};

// The value of a UINT8, UINT16, UINT32 or UINT64 opcode.
std::optional<IfrValue> ConstantOf(Opcode opcode);

// Negative, zero or positive.
Result<int> CompareIfrValues(const IfrValue& left, const IfrValue& right);

bool IsComparison(ifr::Op op);
Result<bool> ApplyComparison(ifr::Op op, ValueStack& stack);
// The bitwise and arithmetic operators that take two operands.
bool IsArithmetic(ifr::Op op);
Result<IfrValue> ApplyArithmetic(ifr::Op op, ValueStack& stack);

}  // namespace engine
