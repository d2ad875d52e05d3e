/*
 * Helpers that build byte buffers by copying, plus the size negotiation that UEFI calls use to
 * return data. Split is the exception to the copying, since its parts point into the caller's
 * text.
 */
#include "tests/sim/support.h"

#include <algorithm>
#include <fstream>
#include <utility>

namespace sim {

Bytes MakeBytes(std::initializer_list<int> values) {
  Bytes bytes;
  // Only the low eight bits survive: both -1 and 0x1FF become 0xFF.
  for (const int value : values) bytes.push_back(static_cast<std::byte>(value));
  return bytes;
}

Bytes Join(std::initializer_list<ByteSpan> parts) {
  Bytes bytes;
  for (const ByteSpan part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

Bytes TerminatedBytes(TextView text) { return Join({TextBytes(text), MakeBytes({0, 0})}); }

Bytes TerminatedBytes(std::string_view text) { return Join({AsciiBytes(text), MakeBytes({0})}); }

Bytes ReadHostFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail("cannot read " + file.string());
  Bytes bytes(std::filesystem::file_size(file));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

Status Answer(ByteSpan data, size_t* size, void* buffer) {
  if (!size) return Status::kInvalidParameter;
  // The needed size is stored before the old one is compared. For 10 bytes, a caller offering 4
  // gets kBufferTooSmall and reads 10; one offering 16 gets the data and also reads 10.
  if (std::exchange(*size, data.size()) < data.size()) return Status::kBufferTooSmall;
  if (!buffer && !data.empty()) return Status::kInvalidParameter;
  std::copy(data.begin(), data.end(), static_cast<std::byte*>(buffer));
  return Status::kSuccess;
}

std::string Utf8(TextView text) {
  const std::u8string encoded = std::filesystem::path(text).u8string();
  return std::string(encoded.begin(), encoded.end());
}

std::vector<TextView> Split(TextView text, char16_t separator) {
  std::vector<TextView> parts;
  // Empty parts are kept: "a,,b" gives "a", "" and "b".
  for (size_t end; (end = text.find(separator)) != TextView::npos; text.remove_prefix(end + 1)) {
    parts.push_back(text.substr(0, end));
  }
  parts.push_back(text);
  return parts;
}

}  // namespace sim
