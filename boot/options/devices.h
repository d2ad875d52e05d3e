// Finds the device that a boot option's path means, and nurses it back to health when its driver can.
#pragma once

#include "platform/uefi/device_path.h"
#include "platform/uefi/protocols.h"

namespace boot {

inline constexpr TextView kRemovableMediaLoader = u"\\EFI\\BOOT\\BOOTX64.EFI";

template <typename Protocol>
struct LocatedDevice {
  uefi::Handle handle;
  Protocol* protocol;
  bool whole_path;  // The path ends at this handle.
};

// The handle with the protocol that lies farthest along the path.
template <typename Protocol>
Result<LocatedDevice<Protocol>> LocateDevice(const DevicePath& path) {
  const uefi::DevicePathProtocol* rest = path.raw();
  uefi::Handle handle = nullptr;
  TRY(uefi::Boot().LocateDevicePath(&Protocol::kGuid, &rest, &handle));
  return LocatedDevice<Protocol>{handle, uefi::HandleProtocol<Protocol>(handle), DevicePath::FromRaw(rest).empty()};
}

// Whether the path begins at a partition, without saying where its disk is.
bool IsShortHardDrivePath(const DevicePath& path);
Result<DevicePath> ExpandHardDrivePath(const DevicePath& short_path);

// Loads without starting. An image that is refused does not stay in memory.
Result<uefi::Handle> LoadBootImage(const DevicePath& path);

// For a path that begins by describing a USB device: a file system of such a device that has the removable-media
// loader.
Result<uefi::Handle> FindUsbBootDevice(const DevicePath& path);

// Succeeds when Driver Health reports the device healthy, after a repair if it asks for one.
Status RepairBootDevice(const DevicePath& path);

}  // namespace boot
