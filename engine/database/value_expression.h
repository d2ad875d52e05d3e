// The expressions with which a form map's questions read and write their values. They know fewer operators than
// conditions do, but can reach into variable storage.
#pragma once

#include "engine/database/ifr_value.h"
#include "engine/database/records.h"

namespace engine {

// The expression of a READ, a WRITE or a VALUE opcode. One that fails or leaves nothing is of type kUndefined.
IfrValue EvaluateValueExpression(const ControlRecord& control, Opcode owner);

// Runs all of the control's; what a READ gives becomes its value.
void RunValueExpressions(const ControlRecord& control);

}  // namespace engine
