#include "update/net/zip_archive.h"

#include <zlib.h>

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "platform/base/log.h"
#include "platform/uefi/system_table.h"

namespace update {
namespace {

constexpr size_t kLargestEntry = size_t{64} << 20;

// What the archive says of an entry's data.
struct [[gnu::packed]] EntrySizes {
  uint32_t crc, compressed_size, uncompressed_size;
};

struct [[gnu::packed]] LocalFileHeader {
  uint32_t signature;
  uint16_t version_needed, flags, method;
  uint32_t modified;
  EntrySizes sizes;
  uint16_t name_length, extra_length;
};
static_assert(sizeof(LocalFileHeader) == 30);

// An archiver that writes into a pipe cannot go back to fill in the local header. It leaves the sizes and CRC there
// unknown, writes them behind the data, and once more in the central directory at the end.
constexpr uint16_t kSizesFollowData = 1 << 3;

struct [[gnu::packed]] CentralDirectoryHeader {
  static constexpr uint32_t kSignature = 0x02014B50;

  uint32_t signature;
  uint16_t version_made_by, version_needed, flags, method;
  uint32_t modified;
  EntrySizes sizes;
  uint16_t name_length, extra_length, comment_length, first_disk, internal_attributes;
  uint32_t external_attributes, local_header_offset;
};
static_assert(sizeof(CentralDirectoryHeader) == 46);

struct [[gnu::packed]] EndOfCentralDirectory {
  static constexpr uint32_t kSignature = 0x06054B50;

  uint32_t signature;
  uint16_t disk, directory_disk, entries_on_disk, entries;
  uint32_t directory_size, directory_offset;
  uint16_t comment_length;
};
static_assert(sizeof(EndOfCentralDirectory) == 22);

// The record lies at the very end, unless the archive has a comment, which follows it.
Result<EndOfCentralDirectory> FindEndOfCentralDirectory(ByteSpan archive) {
  constexpr size_t kLongestComment = UINT16_MAX;
  if (archive.size() < sizeof(EndOfCentralDirectory)) return Status::kCrcError;
  const size_t last = archive.size() - sizeof(EndOfCentralDirectory);
  for (size_t comment = 0; comment <= std::min(last, kLongestComment); ++comment) {
    ByteReader in(archive.subspan(last - comment));
    const auto end = TRY(in.Read<EndOfCentralDirectory>());
    if (end.signature == EndOfCentralDirectory::kSignature && end.comment_length == comment) return end;
  }
  return Status::kCrcError;
}

// The central directory's record of the first entry, the one at the start of the archive.
Result<EntrySizes> ReadCentralSizes(ByteSpan archive) {
  const EndOfCentralDirectory end = TRY(FindEndOfCentralDirectory(archive));
  ByteReader in(archive);
  TRY(in.Seek(end.directory_offset));
  const auto entry = TRY(in.Read<CentralDirectoryHeader>());
  if (entry.signature != CentralDirectoryHeader::kSignature || entry.local_header_offset != 0) {
    return Status::kCrcError;
  }
  return entry.sizes;
}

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

Result<ZipEntry> ReadFirstEntry(ByteSpan archive) {
  ByteReader in(archive);
  const auto header = TRY(in.Read<LocalFileHeader>());
  const EntrySizes sizes = (header.flags & kSizesFollowData) != 0 ? TRY(ReadCentralSizes(archive)) : header.sizes;
  ZipEntry entry = {.name = Widen(AsciiView(TRY(in.Take(header.name_length))))};
  TRY(in.Skip(header.extra_length));
  const ByteSpan deflated = TRY(in.Take(sizes.compressed_size));
  if (sizes.uncompressed_size > kLargestEntry) return Status::kBadBufferSize;
  entry.content = TRY(AllocateBytes(sizes.uncompressed_size));
  entry.content.resize(TRY(puff(entry.content, deflated)));

  uint32_t crc = 0;
  TRY(uefi::Boot().CalculateCrc32(entry.content.data(), entry.content.size(), &crc));
  if (crc != sizes.crc) {
    Log("Check CRC32 error: %x != %x", uint32_t{sizes.crc}, crc);
    return Status::kCrcError;
  }
  Log("Check CRC32 ok!!");
  return entry;
}

}  // namespace

Result<ZipEntry> UnzipRom(ByteSpan archive) {
  auto entry = ReadFirstEntry(archive);
  if (!entry) return Status::kCrcError;
  return entry;
}

}  // namespace update
