// What a drive says about itself, and where it is plugged in.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

struct DiskInfoProtocol {
  static constexpr Guid kGuid = "D432A67F-14DC-484B-B3BB-3F0291849327"_guid;

  // Values of `interface`.
  static constexpr Guid kIde = "5E948FE3-26D3-42B5-AF17-610287188DEC"_guid;
  static constexpr Guid kScsi = "08F74BAA-EA36-41D9-9521-21A70F8780BC"_guid;
  static constexpr Guid kUsb = "CB871572-C11A-47B5-B492-675EAFA77727"_guid;
  static constexpr Guid kAhci = "9E498932-4ABC-45AF-A34D-0247787BE7C6"_guid;
  static constexpr Guid kNvme = "3AB14680-5D3F-4A4D-BCDC-CC380018C7F7"_guid;

  Guid interface;
  Status(EFIAPI* Inquiry)(DiskInfoProtocol* self, void* data, uint32_t* size);
  Status(EFIAPI* Identify)(DiskInfoProtocol* self, void* data, uint32_t* size);
  Status(EFIAPI* SenseData)(DiskInfoProtocol* self, void* data, uint32_t* size, uint8_t* count);
  Status(EFIAPI* WhichIde)(DiskInfoProtocol* self, uint32_t* channel, uint32_t* device);
};
static_assert(sizeof(DiskInfoProtocol) == 48);

}  // namespace uefi
