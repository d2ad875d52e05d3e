// Stand-ins for the platform's section decoders, for as long as the object lives. Neither really unpacks: a "standard"
// stream is a 32-bit size followed by that many plain bytes, and a GUID-defined section holds its data as it is.
#pragma once

#include "platform/uefi/protocols.h"
#include "platform/uefi/section_decoders.h"

namespace sim {

class SectionDecoders {
 public:
  // The one kind of GUID-defined section that has an extractor.
  static constexpr Guid kDefinition = "2F0C6B84-71D5-4E39-A8C2-5B94E6D03A17"_guid;

  SectionDecoders();
  SectionDecoders(const SectionDecoders&) = delete;

 private:
  uefi::DecompressProtocol decompressor_;
  uefi::SectionExtractionProtocol extractor_;
  uefi::InstalledProtocol installed_[2];
};

}  // namespace sim
