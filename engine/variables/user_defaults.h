// The user's own defaults: a packed copy of the cached settings, without the passwords.
#pragma once

#include "platform/base/result.h"

namespace engine {

Status SaveUserDefaults();
// Into the cache. Settings whose variable is gone, or has changed its size, are skipped.
void RestoreUserDefaults();

}  // namespace engine
