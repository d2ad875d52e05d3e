// The LZMA streams of compressed firmware sections: five property bytes, a 64-bit size, and the data.
#pragma once

#include "platform/base/bytes.h"

namespace update {

// Both answer Status::kInvalidParameter for a malformed stream.
Result<uint64_t> LzmaUnpackedSize(ByteSpan stream);
// `output` has that size.
Status UnpackLzma(ByteSpan stream, MutableByteSpan output);

}  // namespace update
