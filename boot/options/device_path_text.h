// A short text for a device path, for naming a device that has no better name.
#pragma once

#include "platform/base/text.h"
#include "platform/uefi/device_path.h"

namespace boot {

Text DevicePathToText(const DevicePath& path);

}  // namespace boot
