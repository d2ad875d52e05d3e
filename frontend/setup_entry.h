// Opens the setup pages. What setup keeps of its first entry is in entry_state.h.
#pragma once

#include "platform/base/status.h"

namespace frontend {

// The first call of a run builds the setup database, the variable cache and the pages. Every call then shows the
// advanced or the easy mode.
Status EnterGraphicalSetup();
// Whether this run has built the database, which the engine frees once the run has ended.
bool SetupDatabaseBuilt();

}  // namespace frontend
