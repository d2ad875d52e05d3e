// The expressions of conditions, checks and rules: postfix opcodes over a stack, reading questions from the cache.
#pragma once

#include "engine/database/ifr_value.h"
#include "engine/database/records.h"

namespace engine {

// The value of the expression with which the scope of `opening` begins. `control` gives it its page, its strings and
// its meaning of THIS.
Result<IfrValue> EvaluateExpression(const ControlRecord& control, Opcode opening);

// Whether the opcode can only be part of an expression. Opcodes that UEFI does not define count as such.
bool IsExpressionOpcode(ifr::Op op);
// The value that an EQ_ID_VAL, or first value that an EQ_ID_VAL_LIST, compares with in the eyes of `control`.
uint16_t GetComparedValue(const ControlRecord& control, Opcode comparison);

// A checkbox is a boolean; any other question is a number made of its first eight bytes.
Result<IfrValue> ReadQuestionValue(const ControlRecord& question);
Status WriteQuestionValue(const ControlRecord& question, const IfrValue& value);

}  // namespace engine
