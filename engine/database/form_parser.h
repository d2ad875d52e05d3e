// Turns the forms package of a form set into pages, controls and variables.
#pragma once

#include <span>

#include "engine/database/database.h"
#include "engine/database/form_map.h"

namespace engine {

// Sets the entry's id from its package: the GUID, and the class and subclass that its GUID opcodes give.
void ReadFormSetClass(FormSetEntry& form_set);

// Adds the form set to the database, its forms taking the `vacated` slots that they had before. kAborted for a form set
// that is not meant for setup.
Status ParseFormSet(FormSetEntry& form_set, std::span<const PageSlot> vacated = {});

}  // namespace engine
