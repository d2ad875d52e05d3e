// The text file in which the update server lists the firmware versions that it has for this board.
#pragma once

#include <string_view>
#include <vector>

#include "platform/base/text.h"

namespace update {

struct UpdateIndexEntry {
  uint64_t version = 0;
  uint16_t year = 0;  // Since 2000.
  uint8_t month = 0;
  uint8_t day = 0;
  Text rom_path;  // The folder, with the server's own separators.
  Text name;
};

// The complete entries among the first twenty, with the newest moved to the front.
std::vector<UpdateIndexEntry> AnalyzeIdx(std::string_view text);

}  // namespace update
