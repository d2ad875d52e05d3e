#include "update/net/zip_archive.h"

#include <zlib.h>

#include "platform/base/byte_reader.h"
#include "platform/base/log.h"
#include "platform/uefi/system_table.h"

namespace update {
namespace {

constexpr size_t kLargestEntry = size_t{64} << 20;

struct [[gnu::packed]] LocalFileHeader {
  uint32_t signature;
  uint16_t version_needed, flags, method;
  uint32_t modified;
  uint32_t crc, compressed_size, uncompressed_size;
  uint16_t name_length, extra_length;
};
static_assert(sizeof(LocalFileHeader) == 30);

// Inflates raw deflate data, which must end within `input` and fit `output`. Returns the size of the result.
Result<size_t> puff(MutableByteSpan output, ByteSpan input) {
  z_stream stream = {
      .next_in = reinterpret_cast<Bytef*>(const_cast<std::byte*>(input.data())),
      .avail_in = static_cast<uInt>(input.size()),
      .next_out = reinterpret_cast<Bytef*>(output.data()),
      .avail_out = static_cast<uInt>(output.size()),
  };
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return Status::kOutOfResources;
  const int result = inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  if (result != Z_STREAM_END) return Status::kCrcError;
  return stream.total_out;
}

Result<ZipEntry> ReadFirstEntry(ByteReader in) {
  const auto header = TRY(in.Read<LocalFileHeader>());
  ZipEntry entry = {.name = Widen(AsciiView(TRY(in.Take(header.name_length))))};
  TRY(in.Skip(header.extra_length));
  const ByteSpan deflated = TRY(in.Take(header.compressed_size));
  if (header.uncompressed_size > kLargestEntry) return Status::kBadBufferSize;
  entry.content = TRY(AllocateBytes(header.uncompressed_size));
  entry.content.resize(TRY(puff(entry.content, deflated)));

  uint32_t crc = 0;
  TRY(uefi::Boot().CalculateCrc32(entry.content.data(), entry.content.size(), &crc));
  if (crc != header.crc) {
    Log("Check CRC32 error: %x != %x", uint32_t{header.crc}, crc);
    return Status::kCrcError;
  }
  Log("Check CRC32 ok!!");
  return entry;
}

}  // namespace

Result<ZipEntry> UnzipRom(ByteSpan archive) {
  auto entry = ReadFirstEntry(ByteReader(archive));
  if (!entry) return Status::kCrcError;
  return entry;
}

}  // namespace update
