// Writes the variable cache back to the stores.
#pragma once

#include "platform/base/guid.h"
#include "platform/base/status.h"

namespace boot {

inline constexpr Guid kBeforeSaveEvent = "F7AE935C-E0CF-42C6-A634-E92D73AEB107"_guid;
inline constexpr Guid kAfterSaveEvent = "D84BEFF0-159A-4B60-9AB9-AC5C474BD3B1"_guid;

// After an error the user has been told why: kAborted when a form forbids saving and nothing was written, else the
// first error of a write, all the others having been tried. What could not be written stays in the cache.
Status SaveAllSetupVariables();

}  // namespace boot
