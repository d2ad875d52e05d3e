#include "tests/sim/section_decoders.h"

#include <lzma.h>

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

// The 13 bytes before an LZMA stream: its properties, then its unpacked size.
constexpr size_t kLzmaSizeOffset = 5;
constexpr size_t kLzmaHeaderSize = 13;
// The platform's decoder looks back into its output and needs no dictionary of its own. liblzma takes the one that the
// header names, up to 4 GiB.
constexpr uint64_t kDecoderMemory = uint64_t{64} << 20;

Status UnpackLzma(ByteSpan packed, uefi::PoolPtr<std::byte>& unpacked, size_t& size) {
  size = TRY(ReadAt<uint64_t>(packed, kLzmaSizeOffset));
  static_assert(kLzmaSizeOffset + sizeof(uint64_t) == kLzmaHeaderSize);
  unpacked = uefi::EngineAllocatePool(size);
  if (unpacked == nullptr) return Status::kOutOfResources;
  lzma_stream decoder = LZMA_STREAM_INIT;
  if (lzma_alone_decoder(&decoder, kDecoderMemory) != LZMA_OK) return Status::kOutOfResources;
  decoder.next_in = reinterpret_cast<const uint8_t*>(packed.data());
  decoder.avail_in = packed.size();
  decoder.next_out = reinterpret_cast<uint8_t*>(unpacked.get());
  decoder.avail_out = size;
  const lzma_ret outcome = lzma_code(&decoder, LZMA_FINISH);
  const bool whole = (outcome == LZMA_OK || outcome == LZMA_STREAM_END) && decoder.avail_out == 0;
  lzma_end(&decoder);
  return whole ? Status::kSuccess : Status::kVolumeCorrupted;
}

// Like a real one, it is given no size and believes the header.
Status EFIAPI ExtractSection(const uefi::SectionExtractionProtocol*, const void* section, void** output,
                             size_t* output_size, uint32_t*) {
  const size_t size = static_cast<const uefi::SectionHeader*>(section)->size.value();
  if (size == uefi::SectionHeader::kExtendedSize) return Status::kUnsupported;
  const ByteSpan whole = BytesAt(section, size);
  uefi::PoolPtr<std::byte> unpacked;
  TRY(UnpackLzma(whole.subspan(*ReadAt<uint16_t>(whole, sizeof(uefi::SectionHeader) + sizeof(Guid))), unpacked,
                 *output_size));
  *output = unpacked.release();
  return Status::kSuccess;
}

}  // namespace

SectionDecoders::SectionDecoders()
    : decompressor_{GetInfo, Decompress},
      extractor_{ExtractSection},
      installed_{*uefi::InstalledProtocol::Install(&decompressor_),
                 *uefi::InstalledProtocol::Install(kLzma, &extractor_)} {}

}  // namespace sim
