// A date or a time question keeps its value in the real-time clock, in the wake-up alarm or in its variable, as its
// form says. Rows read and write it through these two, wherever it is.
#pragma once

#include "engine/database/records.h"
#include "platform/uefi/runtime_services.h"

namespace frontend {

// A field that cannot be read is the clock's.
uefi::Time ReadClock(const engine::ControlRecord& control);

// Only the fields of the control's kind change. A value in a variable goes to the variable cache, and the caller then
// tells the form's owner; the clock and the alarm change at once.
Status WriteClock(const engine::ControlRecord& control, const uefi::Time& picked);

// Whether the value lies in the variable cache, as that of any other question.
bool IsStoredInVariable(const engine::ControlRecord& control);

}  // namespace frontend
