#include "board/setup/setup_files.h"

#include "board/flash/flash_chip.h"
#include "platform/base/byte_reader.h"
#include "platform/uefi/dxe_services.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/system_table.h"

namespace board {
namespace {

using uefi::FirmwareFileHeader;
using uefi::FirmwareVolumeHeader;

// The volume that `bytes` begin with.
Result<ByteSpan> ReadVolume(ByteSpan bytes) {
  const auto header = TRY(ReadAt<FirmwareVolumeHeader>(bytes, 0));
  if (header.signature != FirmwareVolumeHeader::kSignature || header.length < header.header_length ||
      header.length > bytes.size()) {
    return Status::kVolumeCorrupted;
  }
  return bytes.first(header.length);
}

}  // namespace

Result<ByteSpan> FindSetupFiles(ByteSpan flash) {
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
    if (size < files.position() - start) return Status::kVolumeCorrupted;
    const ByteSpan body = TRY(files.Take(size - (files.position() - start)));
    if (header->name != kSetupFilesGuid) continue;

    // It holds one section, the volume.
    const auto section = TRY(ReadAt<uefi::SectionHeader>(body, 0));
    if (header->type != uefi::FileType::kFirmwareVolumeImage ||
        section.type != uefi::SectionType::kFirmwareVolumeImage) {
      return Status::kVolumeCorrupted;
    }
    return ReadVolume(body.subspan(sizeof(section)));
  }
}

Status AnnounceSetupFiles() {
  // Without the dispatcher's services they could not be offered, and the flash is left unread.
  auto* services = static_cast<uefi::DxeServicesTable*>(uefi::GetConfigurationTable(uefi::DxeServicesTable::kGuid));
  if (services == nullptr) return Status::kUnsupported;
  const ByteSpan volume = TRY(FindSetupFiles(flash_chip::Contents()));

  const size_t pages = (volume.size() + uefi::kPageSize - 1) / uefi::kPageSize;
  uefi::PhysicalAddress copy = 0;
  TRY(uefi::Boot().AllocatePages(uefi::AllocateType::kAnyPages, uefi::MemoryType::kBootServicesData, pages, &copy));
  auto* start = reinterpret_cast<void*>(copy);
  CopyInto(MutableBytesAt(start, volume.size()), volume);
  uefi::Handle handle = nullptr;
  const Status status = services->ProcessFirmwareVolume(start, volume.size(), &handle);
  if (IsError(status)) Discard(uefi::Boot().FreePages(copy, pages));
  return status;
}

}  // namespace board
