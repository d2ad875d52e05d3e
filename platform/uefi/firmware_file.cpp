#include "platform/uefi/firmware_file.h"

#include "platform/uefi/pool.h"
#include "platform/uefi/protocols.h"

namespace uefi {

Result<Bytes> ReadSection(FirmwareVolume2Protocol& volume, const Guid& file, SectionType type) {
  PoolPtr<std::byte> section;
  size_t size = 0;
  uint32_t authentication = 0;
  const Status status = volume.ReadSection(&volume, &file, type, 0, Out(section), &size, &authentication);
  if (IsError(status)) return status;
  if (!CanAllocate(size)) return Status::kOutOfResources;
  return Copy(BytesAt(section.get(), size));
}

Result<Bytes> ReadFvRawSection(const Guid& file) {
  for (const Handle handle : LocateHandles<FirmwareVolume2Protocol>()) {
    auto* volume = HandleProtocol<FirmwareVolume2Protocol>(handle);
    if (volume == nullptr) continue;
    Result<Bytes> section = ReadSection(*volume, file, SectionType::kRaw);
    if (section || section.status() == Status::kBufferTooSmall) return section;
  }
  return Status::kNotFound;
}

}  // namespace uefi
