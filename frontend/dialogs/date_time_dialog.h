// Sets the real-time clock. Its six fields follow the clock until one of them is edited.
#pragma once

#include "platform/uefi/runtime_services.h"

namespace frontend {

void OpenDateTimeDialog();

// After a field of the dialog has changed: the year within what the clock keeps, and the day within its month, so that
// a year without a 29 February cuts that day too.
void KeepDialogDateValid(uefi::Time& time);

}  // namespace frontend
