// The engine's own handler of kHookReset.
#pragma once

namespace engine {

// An unlocked drive would otherwise stay unlocked across the reset, and its password would not be asked again.
void DisableDriveSettingsPreservation();

}  // namespace engine
