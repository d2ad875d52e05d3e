// For drivers that take the setup driver's place.
#pragma once

#include "platform/uefi/post_screen_service.h"
#include "platform/uefi/protocols.h"

namespace probe {

// The board calls `run` once the devices are connected. What it wants shown on the POST screen is dropped.
inline Status InstallBootFlow(Status(EFIAPI* run)()) {
  static constinit uefi::PostScreenService service{};
  service.RunBootFlow = run;
  service.ShowPostMessage = [](const char16_t*) EFIAPI { return Status::kSuccess; };
  uefi::Handle handle = nullptr;
  return uefi::InstallProtocol(handle, service);
}

}  // namespace probe
