// One table of calls and their answers, which both the simulator and the emulator's firmware must give. Where the two
// differ, the simulator is wrong.
#pragma once

#include "platform/base/status.h"

namespace conformance {

// Logs each row that is answered differently, and then the count of them.
Status CheckFirmwareCalls();

}  // namespace conformance
