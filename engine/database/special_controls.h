// A control is special when one of its conditions compares a question of a variable whose GUID the setup data lists.
// The value that it compares with is the control's key: which action to run, or which element of a list it stands for.
#pragma once

#include <optional>

#include "engine/database/records.h"

namespace engine {

// The key of a template that stands for one control per element of a list.
inline constexpr uint16_t kRepeatedGroup = 0xFFFF;
inline constexpr uint16_t kNotSpecial = 0xFFFE;

struct SpecialCondition {
  const SpecialVariableRecord* record;
  VariableIndex variable;  // Of the compared question; for a group, it holds the number of elements.
  Opcode comparison;
  uint16_t value;
};

// The outermost special condition of the control.
std::optional<SpecialCondition> FindConditionQuestion(const ControlRecord& control);
// Its key, or kNotSpecial.
uint16_t GetConditionValue(const ControlRecord& control);
// The variable that its special condition tests, else the one that its outermost condition tests, else 0.
VariableIndex GetConditionVariable(const ControlRecord& control);

// A copy of `control`, on no page's list, whose special condition compares with `key`. Its prompt, help, offset,
// handle, destination and choices are the caller's to change.
Ref<ControlRecord> CloneControl(const ControlRecord& control, uint16_t key);

}  // namespace engine
