// The names under which the devices of the Legacy BIOS are shown.
#pragma once

#include "boot/options/legacy_bios.h"

namespace boot {

// The device's own description, else its connection and its kind; then its size, if it is a disk.
Text GetLegacyDeviceName(const BbsInfo& bbs, size_t bbs_index);

// How the device is connected, such as "Primary Master" or "USB 2".
std::optional<Text> GetLegacyDeviceText(const DevicePath& device, size_t bbs_index,
                                        std::span<const uefi::HddInfo> hdds);

}  // namespace boot
