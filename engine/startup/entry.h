// The engine's start and end. The entry only installs: whatever draws happens later, when the consoles appear or the
// platform runs the boot flow.
#pragma once

#include "platform/uefi/types.h"

namespace engine {

// After an error nothing of the driver stays installed, so the image may be unloaded.
Status SetupEngineEntry(uefi::Handle image);

// Ends a run of setup: closes the forms, drops the values that were not saved, ends the build (Lifetime::kBuild) and
// clears the console. Returns `status`.
Status SetupEngineExit(Status status);

}  // namespace engine
