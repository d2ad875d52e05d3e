// Sets the real-time clock. Its six fields follow the clock until one of them is edited.
#pragma once

namespace frontend {

void OpenDateTimeDialog();

}  // namespace frontend
