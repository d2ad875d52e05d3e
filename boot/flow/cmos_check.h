// Lets the platform stop the boot when its CMOS memory has been lost.
#pragma once

namespace boot {

// May turn the boot into a request for setup.
void CheckCmosFailure();

}  // namespace boot
