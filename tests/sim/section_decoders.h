// Stand-ins for the platform's section decoders, for as long as the object lives. The "standard" decompressor does not
// really unpack: its stream is a 32-bit size followed by that many plain bytes. The extractor opens GUID-defined
// sections of the platform's LZMA kind, as the platform's own does.
#pragma once

#include "platform/uefi/protocols.h"
#include "platform/uefi/section_decoders.h"

namespace sim {

class SectionDecoders {
 public:
  // The one kind of GUID-defined section that has an extractor: an LZMA stream whose header holds its unpacked size.
  static constexpr Guid kLzma = "EE4E5898-3914-4259-9D6E-DC7BD79403CF"_guid;

  SectionDecoders();
  SectionDecoders(const SectionDecoders&) = delete;

 private:
  uefi::DecompressProtocol decompressor_;
  uefi::SectionExtractionProtocol extractor_;
  uefi::InstalledProtocol installed_[2];
};

}  // namespace sim
