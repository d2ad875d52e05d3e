// Reads the data files that the flash image carries: logos, fonts, pictures.
#pragma once

#include "platform/base/bytes.h"
#include "platform/uefi/firmware_volume.h"

namespace uefi {

// The first section of that type in a file of `volume`.
Result<Bytes> ReadSection(FirmwareVolume2Protocol& volume, const Guid& file, SectionType type);

// The raw section of `file` in the first firmware volume that has it, else Status::kNotFound.
Result<Bytes> ReadFvRawSection(const Guid& file);

}  // namespace uefi
