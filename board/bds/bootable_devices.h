// The volumes that the machine can start from without being told of them.
#pragma once

#include <vector>

#include "platform/uefi/device_path.h"

namespace board {

struct BootableDevice {
  Text description;
  DevicePath path;
};

// Every file system that holds the default boot loader.
std::vector<BootableDevice> FindBootableDevices();

}  // namespace board
