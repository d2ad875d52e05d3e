// How a driver reports the state of the controllers that it manages, and repairs them.
#pragma once

#include "platform/uefi/hii.h"
#include "platform/uefi/types.h"

namespace uefi {

enum class HealthStatus : uint32_t {
  kHealthy = 0,
  kRepairRequired = 1,
  kConfigurationRequired = 2,
  kFailed = 3,
  kReconnectRequired = 4,
  kRebootRequired = 5,
};

// A list of these ends with a null handle.
struct HealthMessage {
  HiiHandle hii_handle;
  StringId text;
  uint64_t code;
};
static_assert(sizeof(HealthMessage) == 24);

struct DriverHealthProtocol {
  static constexpr Guid kGuid = "2A534210-9280-41D8-AE79-CADA01A2B127"_guid;

  using RepairNotify = Status(EFIAPI*)(size_t value, size_t limit);

  // A null `controller` asks about the driver as a whole. `messages` and `form` are optional; the caller frees the
  // messages.
  Status(EFIAPI* GetHealthStatus)(DriverHealthProtocol* self, Handle controller, Handle child, HealthStatus* status,
                                  HealthMessage** messages, HiiHandle* form);
  Status(EFIAPI* Repair)(DriverHealthProtocol* self, Handle controller, Handle child, RepairNotify notify);
};
static_assert(sizeof(DriverHealthProtocol) == 16);

}  // namespace uefi
