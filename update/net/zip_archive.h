// The zip archive in which the server publishes a firmware file. Only its first entry counts, and it is always
// deflated. Its sizes and CRC are those of the local header, or those of the central directory when the archiver wrote
// the archive into a pipe and could not fill them in.
#pragma once

#include "platform/base/bytes.h"
#include "platform/base/text.h"

namespace update {

struct ZipEntry {
  Text name;  // As the archive has it, which may be anything.
  Bytes content;
};

// Status::kCrcError for every kind of damage.
Result<ZipEntry> UnzipRom(ByteSpan archive);

}  // namespace update
