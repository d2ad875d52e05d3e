// The name that a controller's own driver gives it.
#pragma once

#include <optional>

#include "platform/base/text.h"
#include "platform/uefi/types.h"

namespace engine {

// With a `child`, the name of that child of the controller. The name is the English one.
std::optional<Text> GetControllerNameByDriver(uefi::Handle controller, uefi::Handle child = nullptr);

}  // namespace engine
