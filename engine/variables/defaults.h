// The standard and the manufacturing defaults. Each starts as the stored value, takes the defaults of the controls, and
// is last overridden by the platform's "StdDefaults" or "MfgDefaults".
#pragma once

#include "engine/variables/cache.h"
#include "platform/base/guid.h"

namespace engine {

// Of "DefaultBootOrder" and its two fellows, which the platform keeps.
inline constexpr Guid kDefaultBootOrderGuid = "45CF35F6-0D6E-4D04-856A-0370A5B16F53"_guid;
inline constexpr Guid kDefaultDriverOrderGuid = "DE788BED-B6E2-4290-BDC8-2ABB65D62178"_guid;
inline constexpr Guid kDefaultLegacyDevOrderGuid = "3C4EAD08-45AE-4315-8D15-A60EAA8CAF69"_guid;

void LoadDefaults();
// The language as it was stored when the defaults were loaded.
const Bytes& SavedLanguageValue();

// Brings the variables of a form set that was parsed while setup runs into the cache and the defaults.
void GrowVariableCaches(HiiHandle form_set);

}  // namespace engine
