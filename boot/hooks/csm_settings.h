// Keeps the support for legacy systems (CSM) consistent with Secure Boot, which cannot work beside it.
#pragma once

#include <cstdint>

#include "platform/base/result.h"

namespace boot {

// What the user's choice comes to.
enum class CsmState : uint8_t { kEnabled = 1, kDisabled = 2 };

Result<CsmState> ReadStoredCsmState();

// Has the next save, and only that one, work the state out.
Status PrepareCsmSettings();

}  // namespace boot
