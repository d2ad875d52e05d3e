// Passes every reported status code on to the listeners that have registered.
#pragma once

#include "platform/uefi/status_code.h"

namespace uefi {

using StatusCodeListener = Status(EFIAPI*)(uint32_t type, uint32_t value, uint32_t instance, const Guid* caller,
                                           const StatusCodeData* data);

struct StatusCodeRouterProtocol {
  static constexpr Guid kGuid = "86212936-0E76-41C8-A03A-2AF2FC1C39E2"_guid;

  // A listener at Tpl::kHighLevel is called at once; any other later, with a copy of the data.
  Status(EFIAPI* Register)(StatusCodeListener listener, Tpl level);
  Status(EFIAPI* Unregister)(StatusCodeListener listener);
};

}  // namespace uefi
