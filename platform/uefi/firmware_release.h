// The version and the date of the running firmware. They are a small file of the flash image, so that one set of
// drivers can be released under any version.
#pragma once

#include <string>

#include "platform/base/guid.h"

namespace uefi {

inline constexpr Guid kFirmwareReleaseFile = "6D1B7C52-0E94-4A3F-8B67-C2F95A40D1E8"_guid;

struct FirmwareRelease {
  std::string version;  // Two digits of the major and two of the minor version: "1607".
  std::string date;     // MM/DD/YYYY
};

// Both texts are empty in an image without the file.
FirmwareRelease RunningRelease();

}  // namespace uefi
