// Paths that name a device, and something on it:
//
//   fs0:\dir\file       a file of the first file system       LABEL:\dir\file   the same, by the volume's label
//   fv0:Name:0x19       a section of a firmware file          fv0:              a whole firmware volume
//   b0:start:length     a stretch of a disk                   a:start:length    a stretch of memory
//   l0:                 what a Load File device gives
//
// Numbers after the device are decimal, or hexadecimal after "0x".
#pragma once

#include <string_view>
#include <vector>

#include "platform/base/text.h"
#include "port/file_kinds.h"

namespace port {

// The devices that paths count through, each kind in the firmware's order.
struct DeviceLists {
  struct FileSystem {
    uefi::Handle handle;
    Text label;
  };

  std::vector<FileSystem> file_systems;
  std::vector<uefi::Handle> firmware_volumes;
  std::vector<uefi::Handle> load_file_devices;
  std::vector<uefi::Handle> disks;
};

// The devices that are there now.
DeviceLists RefreshFileSystems();

// `access` is an open mode of the file protocol.
OpenedFile ResolveVolumePath(const DeviceLists& devices, std::string_view path, uint64_t access);

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

// Whether `name` is `kind`, in either case, and a decimal number: "fs12".
bool IsNumberedDevice(std::string_view name, std::string_view kind);

}  // namespace port
