// The driver health page: the drivers that report their health, their controllers, and acting on one of those. A
// driver's index counts the handles that carry the Driver Health protocol.
#pragma once

#include <optional>

#include "engine/database/records.h"
#include "platform/base/text.h"
#include "platform/uefi/driver_health.h"

namespace engine {

// The driver's name and overall state.
std::optional<Text> GetDriverHealthDriverText(size_t driver);

// Selects a driver and lists its controllers and their children as the items below; returns how many there are.
size_t BuildDriverHealthList(size_t driver);

// Does the same, and publishes the count that the page's rows are repeated by.
Status RefreshDriverHealthCount(size_t driver);

// The item's name and its state as of now.
std::optional<Text> GetDriverHealthItemText(size_t item);

// Does what the item's state calls for. When that is a form to fill in, `control` is made to lead to it.
void RepairDriverHealthItem(ControlRecord& control, size_t item);

// Nothing is shown for a null or empty list.
void ShowHealthMessages(const uefi::HealthMessage* messages);

}  // namespace engine
