// From the POST screen to an operating system: waits for hot keys, enters setup when asked, and tries the boot options.
#pragma once

#include "platform/base/status.h"

namespace boot {

// Called once by the platform. Setup runs and boot passes then alternate for good; it returns only from a pass-through
// boot, or when it is called again from within, which asks for setup.
Status RunBootFlow();

void CancelAuxTimer();

}  // namespace boot
