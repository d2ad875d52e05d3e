#include "tests/sim/section_decoders.h"

#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/pool.h"

namespace sim {
namespace {

Status EFIAPI GetInfo(uefi::DecompressProtocol*, const void* source, uint32_t source_size, uint32_t* destination_size,
                      uint32_t* scratch_size) {
  *destination_size = TRY(ReadAt<uint32_t>(BytesAt(source, source_size), 0));
  *scratch_size = 16;
  return Status::kSuccess;
}

Status EFIAPI Decompress(uefi::DecompressProtocol*, const void* source, uint32_t source_size, void* destination,
                         uint32_t destination_size, void*, uint32_t) {
  CopyInto(MutableBytesAt(destination, destination_size),
           TRY(Slice(BytesAt(source, source_size), sizeof(uint32_t), destination_size)));
  return Status::kSuccess;
}

// Like a real one, it is given no size and believes the header.
Status EFIAPI ExtractSection(const uefi::SectionExtractionProtocol*, const void* section, void** output,
                             size_t* output_size, uint32_t*) {
  const size_t size = static_cast<const uefi::SectionHeader*>(section)->size.value();
  if (size == uefi::SectionHeader::kExtendedSize) return Status::kUnsupported;
  const ByteSpan whole = BytesAt(section, size);
  const ByteSpan data = whole.subspan(*ReadAt<uint16_t>(whole, sizeof(uefi::SectionHeader) + sizeof(Guid)));
  *output = uefi::CopyToPool(data).release();
  *output_size = data.size();
  return *output != nullptr ? Status::kSuccess : Status::kOutOfResources;
}

}  // namespace

SectionDecoders::SectionDecoders()
    : decompressor_{GetInfo, Decompress},
      extractor_{ExtractSection},
      installed_{*uefi::InstalledProtocol::Install(&decompressor_),
                 *uefi::InstalledProtocol::Install(kDefinition, &extractor_)} {}

}  // namespace sim
