// Takes the pages of the setup data into the database, provided that their form set is the one they were made from.
#pragma once

#include "engine/database/database.h"

namespace engine {

// The installed form set that has the page's GUID, class, subclass and form; or null.
FormSetEntry* FindFormSetOfPage(const PageFields& page);

// Pages whose form set is not installed stay, without a handle. A form set that has changed is parsed in their place.
void AdoptPrebuiltPages();

}  // namespace engine
