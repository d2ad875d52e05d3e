// Deleting boot and driver options from setup. An option leaves the lists at once and the store with the next save.
#pragma once

#include <cstdint>

#include "platform/base/status.h"

namespace boot {

// Each reports its success in a message box. A legacy option, or a number that no option has, changes nothing.
Status DeleteBootOption(uint16_t number);
void DeleteDriverOption(uint16_t number);

// A variable that cannot be deleted is tried again by the next save.
Status CommitOptionDeletions();
void UndoOptionDeletions();

}  // namespace boot
