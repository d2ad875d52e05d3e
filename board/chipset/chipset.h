// Makes the hardware that setup probes answer sensibly on q35: the window on PCI configuration space, which q35 has at
// another address, the TPM that is not fitted, and the memory-type MSRs of another make of processor.
#pragma once

#include "platform/base/status.h"

namespace board {

Status StartChipset();

}  // namespace board
