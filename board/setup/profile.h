// The board's settings as the content of a ".CMO" file, which setup saves to and loads from a USB drive. A profile
// holds no passwords, and nothing of Secure Boot or of the boot options, which belong to one machine.
#pragma once

#include "platform/base/status.h"

namespace board {

// Opens setup's page for profiles, and returns when it is left. What is loaded there is saved like any other change.
Status OpenUserProfile();

}  // namespace board
