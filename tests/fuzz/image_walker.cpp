// A BIOS image, and the same bytes as a run of sections.
#include "update/flash/image_walker.h"

#include "platform/uefi/flash.h"
#include "tests/sim/firmware.h"
#include "tests/sim/section_decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static sim::Firmware firmware;
  static sim::SectionDecoders decoders;
  Discard(update::FindImageSection(BytesAt(data, size), uefi::kFlashDriverFile, uefi::SectionType::kPe32));
  Discard(update::FindImageSection(BytesAt(data, size), std::nullopt, uefi::SectionType::kPe32));
  return 0;
}
