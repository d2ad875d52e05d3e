// The checked cursor through which all outside bytes are read: variables, forms, files, images and packets.
// A read that does not fit fails with Status::kBadBufferSize and leaves the cursor where it was.
#pragma once

#include <string>

#include "platform/base/byte_order.h"
#include "platform/base/bytes.h"
#include "platform/base/text.h"

inline namespace platform {

class ByteReader {
 public:
  explicit ByteReader(ByteSpan bytes) : bytes_(bytes) {}

  size_t position() const { return position_; }
  size_t remaining() const { return bytes_.size() - position_; }
  bool empty() const { return remaining() == 0; }

  // What has not been read yet. The cursor stays.
  ByteSpan Rest() const { return bytes_.subspan(position_); }

  Result<ByteSpan> Take(size_t size);
  Status Skip(size_t size) { return Take(size).status(); }
  Status Seek(size_t position);
  // Skips to the next multiple of `alignment`, or to the end when the padding is cut short.
  void Align(size_t alignment);

  template <Plain T>
  Result<T> Peek() const {
    return ReadAt<T>(bytes_, position_);
  }
  template <Plain T>
  Result<T> Read() {
    auto record = Peek<T>();
    if (record) position_ += sizeof(T);
    return record;
  }
  template <std::unsigned_integral T>
  Result<T> ReadBigEndian() {
    return static_cast<T>(TRY(Read<BigEndian<T>>()));
  }
  template <Plain T>
  Result<std::vector<T>> ReadArray(size_t count) {
    // T may be a handle, which is a pointer: a list of handles is read as records too.
    constexpr size_t kRecordSize = sizeof(T);  // NOLINT(bugprone-sizeof-expression)
    if (count > remaining() / kRecordSize) return Status::kBadBufferSize;
    std::vector<T> records(count);
    CopyInto(std::as_writable_bytes(std::span(records)), *Take(count * kRecordSize));
    return records;
  }

  // A little-endian number of `width` bytes, at most eight.
  Result<uint64_t> ReadUnsigned(size_t width);

  // Text up to a terminator, which must be there and is consumed.
  Result<Text> ReadTerminatedText();
  Result<std::string> ReadTerminatedAscii();

  // A field of `length` UTF-16 units whose text ends at a terminator or with the field.
  Result<Text> ReadFixedText(size_t length);

 private:
  ByteSpan bytes_;
  size_t position_ = 0;
};

}  // namespace platform
