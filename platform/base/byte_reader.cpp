#include "platform/base/byte_reader.h"

#include <algorithm>

inline namespace platform {
namespace {

template <typename String>
Result<String> ReadTerminated(ByteReader& in) {
  ByteReader ahead = in;
  String text;
  while (const auto unit = TRY(ahead.Read<typename String::value_type>())) text.push_back(unit);
  in = ahead;
  return text;
}

}  // namespace

Result<ByteSpan> ByteReader::Take(size_t size) {
  const ByteSpan taken = TRY(Slice(bytes_, position_, size));
  position_ += size;
  return taken;
}

Status ByteReader::Seek(size_t position) {
  if (position > bytes_.size()) return Status::kBadBufferSize;
  position_ = position;
  return Status::kSuccess;
}

void ByteReader::Align(size_t alignment) { position_ = std::min(AlignUp(position_, alignment), bytes_.size()); }

Result<uint64_t> ByteReader::ReadUnsigned(size_t width) {
  uint64_t value = 0;
  if (width > sizeof(value)) return Status::kBadBufferSize;
  CopyInto(MutableBytesOf(value), TRY(Take(width)));
  return value;
}

Result<Text> ByteReader::ReadTerminatedText() { return ReadTerminated<Text>(*this); }

Result<std::string> ByteReader::ReadTerminatedAscii() { return ReadTerminated<std::string>(*this); }

Result<Text> ByteReader::ReadFixedText(size_t length) {
  if (length > remaining() / sizeof(char16_t)) return Status::kBadBufferSize;
  return TextFromBytes(*Take(length * sizeof(char16_t)));
}

}  // namespace platform
