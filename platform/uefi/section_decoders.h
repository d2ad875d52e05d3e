// The platform's services for opening the sections of a firmware file that hold further sections.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

// The standard compression of UEFI.
struct DecompressProtocol {
  static constexpr Guid kGuid = "D8117CFE-94A6-11D4-9A3A-0090273FC14D"_guid;

  Status(EFIAPI* GetInfo)(DecompressProtocol* self, const void* source, uint32_t source_size,
                          uint32_t* destination_size, uint32_t* scratch_size);
  Status(EFIAPI* Decompress)(DecompressProtocol* self, const void* source, uint32_t source_size, void* destination,
                             uint32_t destination_size, void* scratch, uint32_t scratch_size);
};
static_assert(sizeof(DecompressProtocol) == 16);

// Installed under the GUID of the sections that it opens.
struct SectionExtractionProtocol {
  // `section` begins with its header. The output is a new pool buffer.
  Status(EFIAPI* ExtractSection)(const SectionExtractionProtocol* self, const void* section, void** output,
                                 size_t* output_size, uint32_t* authentication_status);
};
static_assert(sizeof(SectionExtractionProtocol) == 8);

}  // namespace uefi
