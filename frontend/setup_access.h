// The front end's side of SetupAccessProtocol.
#pragma once

#include "platform/base/bytes.h"
#include "platform/base/result.h"
#include "platform/base/text.h"
#include "platform/uefi/setup_access.h"

namespace frontend {

// For kHookSetupBuilt. Once a boot is enough; later calls do nothing.
Status InstallSetupAccessProtocol();

// The cache's own bytes: what is written there is saved with the other settings. kNotFound outside setup.
Result<MutableByteSpan> GetCachedVariable(TextView name, const Guid& guid);

}  // namespace frontend
