// Lets other drivers take part in POST: they may read the hot keys for the setup driver, or in its place. No operation
// takes the interface pointer.
#pragma once

#include "platform/base/guid.h"
#include "platform/uefi/types.h"

namespace uefi {

struct SetupStatusProtocol {
  static constexpr Guid kGuid = "42544F90-B0C2-42F2-884D-2769AE6599C5"_guid;

  // Polls once. kNotReady while the user has asked for nothing.
  Status(EFIAPI* QueryHotKeys)(bool* enter_setup, uint32_t* boot_flow);
  Status(EFIAPI* StopHotKeyPoll)();
  void(EFIAPI* FreezeDrives)();
};

}  // namespace uefi
