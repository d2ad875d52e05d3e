// The IPv4 layer, of which we call no operation.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

struct Ip4Protocol {
  static constexpr Guid kGuid = "41D94CD2-35B6-455A-8258-D4E51334AADD"_guid;
  static constexpr Guid kServiceBindingGuid = "C51711E7-B4BF-404A-BFB8-0A048EF1FFE4"_guid;
};

// One on each network controller, on platforms that still have it.
inline constexpr Guid kIp4ConfigProtocolGuid = "3B95AA31-3793-434B-8667-C8070892E05E"_guid;

}  // namespace uefi
