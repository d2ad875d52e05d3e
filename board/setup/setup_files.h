// Setup's driver, fonts and pictures are kept in a volume of their own in the flash, beside the compressed volume that
// the platform unpacks at every power-on. This one is deflated instead, which costs the processor a fraction as much to
// open.
#pragma once

#include "platform/base/bytes.h"
#include "platform/base/guid.h"

namespace board {

// The file of the flash's first volume that holds it: the volume's size, 32 bits, then the volume as a zlib stream.
inline constexpr Guid kSetupFilesGuid = "0C06AD7B-1E6F-4077-BDDC-B270F29386DB"_guid;

struct DeflatedVolume {
  uint32_t size = 0;
  ByteSpan stream;
};

// That file within an image of the flash, found to lie whole inside it; kNotFound where the image has none.
Result<DeflatedVolume> FindSetupFiles(ByteSpan flash);

// Fills `memory`, which is `deflated.size` bytes, and returns the firmware volume that lies whole inside it;
// kVolumeCorrupted for a stream that is damaged, cut short or of another size.
Result<ByteSpan> InflateSetupFiles(const DeflatedVolume& deflated, MutableByteSpan memory);

// Inflates the volume into memory and hands it to the dispatcher, which starts its driver and offers its files as it
// does those of its own volumes. In memory, an update of the flash cannot change the files under their readers.
Status AnnounceSetupFiles();

}  // namespace board
