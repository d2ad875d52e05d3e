#include "platform/base/byte_writer.h"

inline namespace platform {

ByteWriter& ByteWriter::Append(ByteSpan bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

ByteWriter& ByteWriter::AppendZeros(size_t count) {
  bytes_.resize(bytes_.size() + count);
  return *this;
}

}  // namespace platform
