// Gives every SATA disk the ATA security feature, which QEMU's disks lack. A locked disk refuses reads and writes
// through its Block I/O; the image file is not encrypted.
#pragma once

#include "platform/base/status.h"

namespace board {

Status StartDriveSecurity();

}  // namespace board
