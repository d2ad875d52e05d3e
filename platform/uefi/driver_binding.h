// How a driver offers to manage controllers, as they are connected and disconnected.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

struct DriverBindingProtocol {
  static constexpr Guid kGuid = "18A031AB-B443-4D1A-A5C0-0C09261E9F71"_guid;

  Status(EFIAPI* Supported)(DriverBindingProtocol* self, Handle controller, const DevicePathProtocol* remaining_path);
  Status(EFIAPI* Start)(DriverBindingProtocol* self, Handle controller, const DevicePathProtocol* remaining_path);
  Status(EFIAPI* Stop)(DriverBindingProtocol* self, Handle controller, size_t child_count, Handle* children);
  uint32_t version;  // Higher versions are asked first.
  Handle image_handle;
  Handle driver_binding_handle;
};
static_assert(sizeof(DriverBindingProtocol) == 48);

}  // namespace uefi
