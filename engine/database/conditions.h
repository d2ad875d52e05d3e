// Whether a control is shown, greyed out or hidden, and whether its checks pass, given the values in the cache.
#pragma once

#include "engine/database/records.h"

namespace engine {

enum class ConditionState : uint8_t { kNormal = 0, kSuppressed = 1, kGrayedOut = 3, kInconsistent = 4, kNoSubmit = 5 };

// An expression that cannot be evaluated counts as false. Also runs the control's READ and WRITE expressions.
ConditionState GetControlCondition(const ControlRecord& control);
bool IsOptionSuppressed(const ControlRecord& control, Opcode option);

// True when a NO_SUBMIT_IF holds and the user has been told so: nothing may be saved.
bool CheckNoSubmitIf();

}  // namespace engine
