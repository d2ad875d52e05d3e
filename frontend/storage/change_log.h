// Which settings differ from those that setup was entered with, and the log of them that a save leaves behind.
#pragma once

#include <vector>

#include "engine/database/records.h"
#include "engine/variables/cache.h"

namespace frontend {

// Whether the settings of this page are listed, and whether this one of them is just now.
bool IsListedPage(const engine::PageRecord& page);
bool IsListedSetting(const engine::ControlRecord& control);

// Without the blanks around it.
Text SettingPrompt(const engine::ControlRecord& control);
// The value that a one-of, checkbox, numeric or string has in `cache`, as the user sees it.
Text SettingValueText(const engine::ControlRecord& control, const engine::CacheArray& cache);

inline constexpr size_t kLongestSettingLine = 99;

// The present date and time, in brackets.
Text TimeStamp();

struct ChangeLog {
  Text time_stamp;
  std::vector<Text> lines;  // "Prompt [old]->[new]"
};

// What the variable cache now has otherwise than `before`.
ChangeLog CollectSettingChanges(const engine::CacheArray& before);

// A log without lines leaves the last one in place.
void WriteChangeLog(const ChangeLog& log);
// The time stamp and then the lines; empty if there is no log.
std::vector<Text> ReadChangeLog();
// The same from the variable's bytes, which the operating system may have written: an odd size or a missing
// terminator is allowed for.
std::vector<Text> SplitChangeLog(ByteSpan stored);

}  // namespace frontend
