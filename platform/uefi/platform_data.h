// Facts about the board that drivers of the platform hand out by number.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

struct PlatformByteProtocol {
  static constexpr Guid kGuid = "9851740C-22E0-440D-9090-EF2D71C251C9"_guid;
  static constexpr uint16_t kCpuTemperatureOffset = 0x8290;
  static constexpr uint16_t kPlatformType = 0x83B0;

  void* unused_0;
  Status(EFIAPI* Read)(PlatformByteProtocol* self, uint16_t index, uint8_t* value);
  void* unused_2_and_3[2];
  Status(EFIAPI* CheckReady)(PlatformByteProtocol* self);
};

struct PlatformRecordProtocol {
  static constexpr Guid kGuid = "17843A87-5EC9-4AD4-BE5E-E9EEEA706525"_guid;
  static constexpr uint32_t kVersionRecord = 18;  // Such as "2.17.1246.2019": major, minor, build and year.

  // The ASCII text stays the platform's.
  Status(EFIAPI* GetRecord)(PlatformRecordProtocol* self, uint32_t number, const char** text);
};

}  // namespace uefi
