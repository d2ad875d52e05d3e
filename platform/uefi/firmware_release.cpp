#include "platform/uefi/firmware_release.h"

#include "platform/base/text.h"
#include "platform/uefi/firmware_file.h"

namespace uefi {

// The file is the two texts with a blank between them.
FirmwareRelease RunningRelease() {
  const Bytes file = ReadFvRawSection(kFirmwareReleaseFile).value_or({});
  const std::string_view line = AsciiView(file);
  const size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return {};
  return {std::string(line.substr(0, blank)), std::string(line.substr(blank + 1))};
}

}  // namespace uefi
