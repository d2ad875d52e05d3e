// A BIOS image, and the same bytes as a run of sections. The flash driver's protocol is installed as on a board, with
// no function in its first word: a file that had it called as an extractor would crash the walk.
#include "update/flash/image_walker.h"

#include "platform/uefi/flash.h"
#include "platform/uefi/protocols.h"
#include "tests/sim/firmware.h"
#include "tests/sim/section_decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static sim::Firmware firmware;
  static sim::SectionDecoders decoders;
  static uefi::FlashProtocol flash_driver = {};
  static const auto installed = uefi::InstalledProtocol::Install(&flash_driver);
  // The walker's own limit is larger; a smaller pool only keeps each run quick.
  firmware.pool.capacity = size_t{64} << 20;
  Discard(update::FindImageSection(BytesAt(data, size), uefi::kFlashDriverFile, uefi::SectionType::kPe32));
  Discard(update::FindImageSection(BytesAt(data, size), std::nullopt, uefi::SectionType::kPe32));
  return 0;
}
