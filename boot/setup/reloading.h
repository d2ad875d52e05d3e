// The two ways of replacing the user's edits in the variable cache: with the stored values, or with defaults.
#pragma once

#include "engine/variables/cache.h"
#include "platform/base/guid.h"

namespace boot {

inline constexpr Guid kPreviousValuesLoadedEvent = "AD138458-C1BF-4D2A-A806-6DFDA004024F"_guid;
inline constexpr Guid kDefaultsLoadedEvent = "855FBEB3-0535-4A69-9B6C-2A90E5739707"_guid;

// Also brings back the options deleted since the last save, and the language that setup began with.
void LoadPreviousValues();

// Leaves the passwords and the language as they are.
void LoadDefaultValues(const engine::CacheArray& defaults);

// The default of kHookLoadDefaults.
inline void LoadDefaultsHook(const engine::CacheArray& defaults) { LoadDefaultValues(defaults); }

}  // namespace boot
