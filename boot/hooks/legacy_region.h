// Copies of the ACPI and SMBIOS entry points in the legacy BIOS area, where older software searches for them.
#pragma once

#include "platform/base/status.h"

namespace boot {

Status CopyTablesToLegacyRegion();

// The Legacy BIOS brings its own root pointer, and a second one would mislead the operating system.
void EraseLegacyRsdpCopy();

}  // namespace boot
