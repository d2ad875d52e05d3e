// Opens each kind of device as a FileHandle.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/uefi/firmware_volume.h"
#include "port/file_handle.h"

namespace port {

using OpenedFile = Result<std::unique_ptr<FileHandle>>;

// A stretch of a disk or of memory. A length of 0 means all that follows the start.
struct Window {
  uint64_t start = 0;
  uint64_t length = 0;
};

// `access` is an open mode of the file protocol. The empty name is the root directory.
OpenedFile OpenVolumeFile(uefi::Handle file_system, std::string_view name, uint64_t access);

// `name` is a file's GUID, in any case and with or without dashes, or its user-interface name. The empty name is the
// whole volume. Without `section`, the file comes with all its sections.
OpenedFile OpenFvFile(uefi::Handle volume, std::string_view name, std::optional<uefi::SectionType> section);

// Such a device only ever gives its file from the start, so it cannot seek.
OpenedFile OpenLoadFile(uefi::Handle device);

OpenedFile OpenDisk(uefi::Handle disk, Window window);
OpenedFile OpenMemoryRange(Window window);

}  // namespace port
