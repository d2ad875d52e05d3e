// Finds a section of a firmware file in a BIOS image, through nested volumes and compressed sections. It runs before
// anybody has vouched for the image, so it believes no size, and gives up on what is nested too deep or unpacks to
// too much.
#pragma once

#include <optional>

#include "platform/base/bytes.h"
#include "platform/uefi/firmware_volume.h"

namespace update {

// What follows the header of the first section of that type in `file`. Without a file, `image` is itself a run of
// sections. Whatever is malformed counts as not found.
Result<Bytes> FindImageSection(ByteSpan image, const std::optional<Guid>& file, uefi::SectionType type);

}  // namespace update
