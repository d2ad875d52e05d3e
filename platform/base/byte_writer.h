// Builds a stored record or a packet front to back; the counterpart of ByteReader.
#pragma once

#include "platform/base/byte_order.h"
#include "platform/base/bytes.h"
#include "platform/base/text.h"

inline namespace platform {

class ByteWriter {
 public:
  ByteWriter& Append(ByteSpan bytes);
  ByteWriter& AppendZeros(size_t count);
  // Pads with zeros to the next multiple of `alignment`.
  ByteWriter& Align(size_t alignment) { return AppendZeros(AlignUp(size(), alignment) - size()); }

  template <Plain T>
  ByteWriter& Write(const T& record) {
    return Append(BytesOf(record));
  }
  template <std::unsigned_integral T>
  ByteWriter& WriteBigEndian(T value) {
    return Write(BigEndian<T>(value));
  }
  ByteWriter& WriteTerminatedText(TextView text) { return Append(TextBytes(text)).Write(u'\0'); }

  // Replaces a field written earlier, such as a length that was not known then.
  template <Plain T>
  void Patch(size_t offset, const T& record) {
    CHECK(IsOk(WriteAt(bytes_, offset, record)));
  }

  size_t size() const { return bytes_.size(); }
  ByteSpan bytes() const { return bytes_; }
  Bytes Finish() { return std::exchange(bytes_, {}); }

 private:
  Bytes bytes_;
};

}  // namespace platform
