// What the machine does around an update: no key reaches the firmware while it is flashed, and once it is, the machine
// starts again in the new firmware, whether or not the user answers.
#pragma once

namespace update {

// Through the platform's console control, with the build's lock password, where the platform has it.
void LockConsoleInput();

// Should the reset return, the POST-code port says so for ever.
[[noreturn]] void ResetCold();

// Arms a timer that resets the machine in five seconds, says that the update succeeded, and resets.
[[noreturn]] void ResetAfterUpdate();

}  // namespace update
