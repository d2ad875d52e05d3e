// Gets the machine's address, mask and gateway from a DHCP server. They are used as fixed addresses from then on.
#pragma once

#include "platform/uefi/types.h"
#include "update/net/addresses.h"

namespace update {

// One exchange on one controller; Status::kTimeout after ten to eleven seconds without a lease.
Result<RouteTable> StartCable(uefi::Handle controller, uefi::Handle agent);

}  // namespace update
