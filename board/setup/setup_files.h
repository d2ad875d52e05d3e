// Setup's fonts and pictures, which a boot that does not show setup never reads, are kept unpacked in a volume of their
// own in the flash, beside the compressed volume that the platform unpacks at every power-on.
#pragma once

#include "platform/base/bytes.h"
#include "platform/base/guid.h"

namespace board {

// The file of the flash's first volume that holds them.
inline constexpr Guid kSetupFilesGuid = "0C06AD7B-1E6F-4077-BDDC-B270F29386DB"_guid;

// Their volume within an image of the flash, found to lie whole inside it; kNotFound where the image has none.
Result<ByteSpan> FindSetupFiles(ByteSpan flash);

// Hands a copy of that volume to the dispatcher, which offers its files as it does those of its own volumes. The copy
// is in memory, where an update of the flash cannot change the files under their readers.
Status AnnounceSetupFiles();

}  // namespace board
