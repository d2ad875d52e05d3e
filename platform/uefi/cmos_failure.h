// The two interfaces through which the platform tells that its CMOS memory was lost, and asks the user what to do.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

struct CmosFailStatusProtocol {
  static constexpr Guid kGuid = "3EBBF3E6-455B-4526-8645-AE5DF327FBCD"_guid;

  uint8_t reserved;
  uint8_t failure;          // 1 when found by Probe; a pass-through boot overlooks it.
  uint8_t lasting_failure;  // 1 when every kind of boot must stop.
  void(EFIAPI* Probe)();
};

struct CmosFailCheckProtocol {
  static constexpr Guid kGuid = "E9B69347-0A01-43BE-99C1-85C0E146D4E0"_guid;
  static constexpr uint64_t kSetupWanted = 0x8800'0001;

  Status(EFIAPI* Examine)(CmosFailStatusProtocol* status);
  // Asks for setup by returning kSetupWanted or by setting the byte to 1.
  uint64_t(EFIAPI* Decide)(uint8_t* enter_setup);
};

}  // namespace uefi
