// The standard and the manufacturing defaults. Each starts as the stored value, takes the defaults of the controls, and
// is last overridden by the platform's "StdDefaults" or "MfgDefaults".
#pragma once

#include "engine/variables/cache.h"

namespace engine {

void LoadDefaults();
// The language as it was stored when the defaults were loaded.
const Bytes& SavedLanguageValue();

// Brings the variables of a form set that was parsed while setup runs into the cache and the defaults.
void GrowVariableCaches(HiiHandle form_set);

}  // namespace engine
