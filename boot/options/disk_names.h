// What the names of boot options say about their disks: the size, the model and the connector on the board.
#pragma once

#include <optional>

#include "platform/base/text.h"
#include "platform/uefi/device_path.h"

namespace boot {

TextView TrimTrailingBlanks(TextView text);

// Such as " (15267MB) ", for a path that leads to a disk with a medium.
std::optional<Text> GetDevicePathSizeText(const DevicePath& path);

// The disk that a partition lies on. Any other handle is its own answer.
uefi::Handle GetWholeDiskHandle(uefi::Handle block_device);

// Empty when no driver names the disk.
Text GetDiskModelName(uefi::Handle disk);

// Adds the connector and the model to the options that operating systems have made for their partitions.
void DecorateHardDriveOptions();

}  // namespace boot
