// The one-of questions whose options exist only at run time: the three orders, the language, and deletion.
#pragma once

#include "boot/options/option_lists.h"
#include "engine/database/records.h"

namespace boot {

// Completes a clone (see CloneControl) of a repeated one-of: points it at the entry that its key stands for, and gives
// it the choices of its special kind. Call it once for each clone. Any other control is left as it is.
//
// A chooser on one of the two deletion variables gets a blank entry, which is also made its value, and then the options
// that can be deleted, each with its number as the value.
void BuildRunTimeChoices(engine::ControlRecord& clone);

// Counts only the legacy options, in list order. Without such an option the group stays as it is.
void SelectLegacyGroup(size_t position);
// The legacy option that SelectLegacyGroup would choose, or null.
const BootOptionRecord* FindLegacyGroup(size_t position);
// What the row that leads to a group's devices says, by the kind of its devices.
uefi::StringId LegacyGroupTitle(const BootOptionRecord& group);

// Tells the legacy device page how many rows the selected group has.
void PublishLegacyGroupSize();

}  // namespace boot
