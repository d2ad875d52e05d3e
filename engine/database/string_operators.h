// The operators of IFR expressions that take or make strings.
#pragma once

#include "engine/database/ifr_value.h"

namespace engine {

// Pops the operands of `opcode` and returns its result. kUnsupported for an opcode that is no string operator.
Result<IfrValue> ApplyStringOperator(Opcode opcode, ValueStack& stack);

}  // namespace engine
