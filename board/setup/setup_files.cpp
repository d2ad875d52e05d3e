/*
 * Finds a compressed firmware volume in the flash, unpacks it into memory and hands it to the DXE
 * dispatcher. FindSetupFiles walks the files of the volume at the start of the flash and returns
 * the unpacked size and a view of the stream, without copying. AnnounceSetupFiles allocates pages
 * for that size, has InflateSetupFiles fill and check them, and offers the result. Sizes read from
 * the flash are checked before they are used to cut or allocate.
 */
#include "board/setup/setup_files.h"

#include <zlib.h>

#include "board/flash/flash_chip.h"
#include "platform/base/byte_reader.h"
#include "platform/uefi/dxe_services.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/system_table.h"

namespace board {
namespace {

using uefi::FirmwareFileHeader;
using uefi::FirmwareVolumeHeader;

// Deflate never packs more than this many bytes into one: a larger claim is a lie, and nothing is allocated for it.
constexpr size_t kLargestRatio = 1032;

// The volume that `bytes` begin with.
Result<ByteSpan> ReadVolume(ByteSpan bytes) {
  const auto header = TRY(ReadAt<FirmwareVolumeHeader>(bytes, 0));
  // The length must cover at least the header and at most the bytes at hand; what follows the
  // volume is cut off.
  if (header.signature != FirmwareVolumeHeader::kSignature || header.length < header.header_length ||
      header.length > bytes.size()) {
    return Status::kVolumeCorrupted;
  }
  return bytes.first(header.length);
}

}  // namespace

Result<DeflatedVolume> FindSetupFiles(ByteSpan flash) {
  const ByteSpan volume = TRY(ReadVolume(flash));
  ByteReader files(volume);
  TRY(files.Seek(TRY(ReadAt<FirmwareVolumeHeader>(volume, 0)).header_length));
  while (true) {
    files.Align(FirmwareFileHeader::kAlignment);
    const size_t start = files.position();
    const auto header = files.Read<FirmwareFileHeader>();
    if (!header || header->state == FirmwareFileHeader::kErasedState) return Status::kNotFound;
    const size_t size =
        header->attributes & FirmwareFileHeader::kLargeFile ? TRY(files.Read<uint32_t>()) : header->size.value();
    // The size counts the header, and the extra size field of a large file. A smaller one would
    // wrap around in the subtraction below; with 24 bytes read, a size of 100 leaves a body of 76.
    if (size < files.position() - start) return Status::kVolumeCorrupted;
    // Take also moves past the body, so the next pass starts at the following file.
    const ByteSpan body = TRY(files.Take(size - (files.position() - start)));
    if (header->name != kSetupFilesGuid) continue;

    if (header->type != uefi::FileType::kRaw) return Status::kVolumeCorrupted;
    ByteReader contents(body);
    // The unpacked size comes first, then the stream. Braces evaluate from left to right, so Rest
    // starts after those four bytes.
    DeflatedVolume deflated = {TRY(contents.Read<uint32_t>()), contents.Rest()};
    // A claim of 1000000 bytes needs a stream of at least 1000000 / 1032 = 968.
    if (deflated.size < sizeof(FirmwareVolumeHeader) || deflated.size / kLargestRatio > deflated.stream.size()) {
      return Status::kVolumeCorrupted;
    }
    return deflated;
  }
}

Result<ByteSpan> InflateSetupFiles(const DeflatedVolume& deflated, MutableByteSpan memory) {
  if (memory.size() != deflated.size) return Status::kBadBufferSize;
  // On entry this is the room in `memory`, on return the number of bytes unpacked.
  auto written = static_cast<uLongf>(memory.size());
  const int result = uncompress(reinterpret_cast<Bytef*>(memory.data()), &written,
                                reinterpret_cast<const Bytef*>(deflated.stream.data()), deflated.stream.size());
  if (result == Z_MEM_ERROR) return Status::kOutOfResources;
  // The stream ends where it says, and its check holds: neither short nor cut off.
  if (result != Z_OK || written != memory.size()) return Status::kVolumeCorrupted;
  return ReadVolume(memory);
}

Status AnnounceSetupFiles() {
  // Without the dispatcher's services it could not be offered, and the flash is left unread.
  auto* services = static_cast<uefi::DxeServicesTable*>(uefi::GetConfigurationTable(uefi::DxeServicesTable::kGuid));
  if (services == nullptr) return Status::kUnsupported;
  const DeflatedVolume deflated = TRY(FindSetupFiles(flash_chip::Contents()));

  // Rounds up to whole pages: 10000 bytes take 3 pages of 4096.
  const size_t pages = (deflated.size + uefi::kPageSize - 1) / uefi::kPageSize;
  uefi::PhysicalAddress memory = 0;
  TRY(uefi::Boot().AllocatePages(uefi::AllocateType::kAnyPages, uefi::MemoryType::kBootServicesData, pages, &memory));
  const Result<ByteSpan> volume =
      InflateSetupFiles(deflated, MutableBytesAt(reinterpret_cast<void*>(memory), deflated.size));
  uefi::Handle handle = nullptr;
  const Status status =
      volume ? services->ProcessFirmwareVolume(volume->data(), volume->size(), &handle) : volume.status();
  // On success the pages stay allocated, because the dispatcher goes on reading the volume from
  // them. Errors after the allocation are kept in `status` instead of returned at once, so that
  // they all pass through here.
  if (IsError(status)) Discard(uefi::Boot().FreePages(memory, pages));
  return status;
}

}  // namespace board
