// "BootOrder" and "DriverOrder", and the counts that the boot manager publishes for the forms of setup.
#pragma once

#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/guid.h"
#include "platform/base/text.h"

namespace boot {

using Order = std::vector<uint16_t>;

Order OrderFromBytes(ByteSpan variable);

// The stored order, not the cached one. Writing an empty order deletes the variable.
Order ReadBootOrder();
Status WriteBootOrder(const Order& order);
Status WriteDriverOrder(const Order& order);

// Each makes its variable name every option once: the active ones as listed, then those not listed, then the inactive.
void RebuildBootOrder();
void RebuildDriverOrder();

// A 16-bit variable that lasts until the operating system starts.
void PublishCount(TextView name, const Guid& guid, size_t count);

// "BootNowCount": the number of entries of the boot menu.
void PublishBootNowCount();

// That, and the numbers of the boot and the driver options.
void PublishOptionCounts();

inline constexpr Guid kBootManagerVariableGuid = "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"_guid;

}  // namespace boot
