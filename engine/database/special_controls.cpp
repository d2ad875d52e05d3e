#include "engine/database/special_controls.h"

#include <algorithm>

#include "engine/database/database.h"
#include "engine/database/expression.h"

namespace engine {
namespace {

using ifr::Op;

struct TestedVariable {
  Opcode comparison;
  VariableIndex variable;
};

// Only a condition that begins by comparing a question with a value says which variable it is about.
std::optional<TestedVariable> FindTestedVariable(const ControlRecord& control, Opcode condition) {
  if (condition.op() != Op::kSuppressIf && condition.op() != Op::kGrayOutIf) return std::nullopt;
  Opcode comparison = condition.next();
  if (comparison.op() == Op::kNot) comparison = comparison.next();
  if (comparison.op() != Op::kEqIdVal && comparison.op() != Op::kEqIdValList) return std::nullopt;
  const ControlRecord* question = FindQuestion(control.page, comparison.As<ifr::EqId>().question);
  if (question == nullptr) return std::nullopt;
  return TestedVariable{comparison, question->variable};
}

const SpecialVariableRecord* FindSpecialVariable(VariableIndex variable) {
  const VariableRecord* record = GetVariableRecord(variable);
  if (record == nullptr || record->private_storage) return nullptr;
  const auto& table = Database().blob.special_variables;
  const auto found = std::ranges::find(table, record->guid, &SpecialVariableRecord::guid);
  return found != table.end() ? &*found : nullptr;
}

}  // namespace

std::optional<SpecialCondition> FindConditionQuestion(const ControlRecord& control) {
  std::optional<SpecialCondition> outermost;
  for (Opcode scope = control.opcode.parent(); scope; scope = scope.parent()) {
    const auto tested = FindTestedVariable(control, scope);
    if (const auto* special = tested ? FindSpecialVariable(tested->variable) : nullptr) {
      outermost = {special, tested->variable, tested->comparison, GetComparedValue(control, tested->comparison)};
    }
  }
  return outermost;
}

uint16_t GetConditionValue(const ControlRecord& control) {
  const auto condition = FindConditionQuestion(control);
  return condition ? condition->value : kNotSpecial;
}

VariableIndex GetConditionVariable(const ControlRecord& control) {
  if (const auto special = FindConditionQuestion(control)) return special->variable;
  Opcode outermost;
  for (Opcode scope = control.opcode.parent(); scope; scope = scope.parent()) {
    if (IsCondition(scope.op())) outermost = scope;
  }
  const auto tested = FindTestedVariable(control, outermost);
  return tested ? tested->variable : 0;
}

Ref<ControlRecord> CloneControl(const ControlRecord& control, uint16_t key) {
  auto clone = MakeRef<ControlRecord>(static_cast<const ControlFields&>(control));
  if (const auto condition = FindConditionQuestion(control)) {
    clone->overridden_comparison = condition->comparison;
    clone->compared_value = key;
  }
  return clone;
}

}  // namespace engine
