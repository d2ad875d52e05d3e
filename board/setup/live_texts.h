// The texts of the board's forms that are known only at run time. One whose source is missing stays "N/A".
#pragma once

#include "platform/uefi/hii.h"

namespace board {

// The Main tab's lines on the firmware, the processor and the memory.
void ShowSystemInformation(uefi::HiiHandle forms);

// Takes a new reading for a row of the Monitor tab; false when `question` is no such row.
bool ShowReading(uefi::HiiHandle forms, uefi::QuestionId question);

}  // namespace board
