// Carries configuration strings to the drivers that own the storage, and converts them to and from bytes.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

// Strings that come out are pool memory, which the caller frees. `*progress` points into the string that went in: at
// its terminator after success, otherwise at the element that failed.
struct HiiConfigRoutingProtocol {
  static constexpr Guid kGuid = "587E72D7-CC50-4F79-8209-CA291FC1A10F"_guid;

  Status(EFIAPI* ExtractConfig)(HiiConfigRoutingProtocol* self, const char16_t* request, const char16_t** progress,
                                char16_t** results);
  Status(EFIAPI* ExportConfig)(HiiConfigRoutingProtocol* self, char16_t** results);
  Status(EFIAPI* RouteConfig)(HiiConfigRoutingProtocol* self, const char16_t* configuration, const char16_t** progress);
  Status(EFIAPI* BlockToConfig)(HiiConfigRoutingProtocol* self, const char16_t* request, const void* block,
                                size_t block_size, char16_t** configuration, const char16_t** progress);
  Status(EFIAPI* ConfigToBlock)(HiiConfigRoutingProtocol* self, const char16_t* configuration, void* block,
                                size_t* block_size, const char16_t** progress);
  Status(EFIAPI* GetAltConfig)(HiiConfigRoutingProtocol* self, const char16_t* configuration, const Guid* guid,
                               const char16_t* name, const DevicePathProtocol* path, const uint16_t* default_id,
                               char16_t** alternative);
};
static_assert(sizeof(HiiConfigRoutingProtocol) == 48);

}  // namespace uefi
