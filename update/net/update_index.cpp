#include "update/net/update_index.h"

#include <algorithm>

#include "platform/base/log.h"
#include "update/net/ascii_fields.h"

namespace update {
namespace {

constexpr std::string_view kVersionTag = "<version>";
constexpr std::string_view kDateTag = "<release-date>";
constexpr std::string_view kPathTag = "<path>";

constexpr size_t kMostEntries = 20;
constexpr size_t kLongestPath = 99;
constexpr uint64_t kFirstYear = 2000;

// Moves `text` to just behind the tag, and gives the rest of that line.
std::optional<std::string_view> FindValue(std::string_view& text, std::string_view tag) {
  const size_t position = text.find(tag);
  if (position == std::string_view::npos) {
    Log("can't find %a", tag);
    return std::nullopt;
  }
  text.remove_prefix(position + tag.size());
  std::string_view rest = text;
  return TakeLine(rest);
}

void ReadDate(std::string_view date, UpdateIndexEntry& entry) {
  entry.day = static_cast<uint8_t>(LeadingDecimal(TakeUntil(date, '/')).value_or(0));
  entry.month = static_cast<uint8_t>(LeadingDecimal(TakeUntil(date, '/')).value_or(0));
  entry.year = static_cast<uint8_t>(LeadingDecimal(date).value_or(kFirstYear) - kFirstYear);
  Log("Day=%d    Month=%d    Year=%d", entry.day, entry.month, entry.year);
}

// The path goes into a request line, which a space or a control character would change.
bool IsSafeInRequest(std::string_view path) {
  return std::all_of(path.begin(), path.end(), [](char c) { return c > ' ' && c <= '~'; });
}

bool ReadPath(std::string_view value, UpdateIndexEntry& entry) {
  const char separator = value.find('\\') != std::string_view::npos ? '\\' : '/';
  const size_t first = value.find(separator);
  if (first == std::string_view::npos) {
    Log("GetPath: can't find symbol");
    return false;
  }
  const std::string_view path = value.substr(first);
  const size_t last = path.rfind(separator);
  if (path.size() > kLongestPath || !IsSafeInRequest(path) || last + 1 == path.size()) return false;
  entry.rom_path = Widen(path.substr(0, last));
  entry.name = Widen(path.substr(last + 1));
  Log("Rom path is %s", entry.rom_path);
  Log("Rom name is %s", entry.name);
  return true;
}

// `text` runs from behind the entry's version tag to the next entry.
std::optional<UpdateIndexEntry> ReadEntry(std::string_view text) {
  const auto version = LeadingDecimal(text);
  if (!version) return std::nullopt;
  UpdateIndexEntry entry = {.version = *version};
  Log("Version=%04ld", entry.version);

  const auto date = FindValue(text, kDateTag);
  if (!date) return std::nullopt;
  ReadDate(*date, entry);
  const auto path = FindValue(text, kPathTag);
  if (!path || !ReadPath(*path, entry)) return std::nullopt;
  return entry;
}

}  // namespace

std::vector<UpdateIndexEntry> AnalyzeIdx(std::string_view text) {
  std::vector<UpdateIndexEntry> entries;
  for (size_t count = 0; count < kMostEntries && FindValue(text, kVersionTag); ++count) {
    auto entry = ReadEntry(text.substr(0, text.find(kVersionTag)));
    if (!entry) continue;
    const bool newest = entries.empty() || entry->version > entries.front().version;
    if (newest) Log("Now version is :%04ld", entry->version);
    entries.insert(newest ? entries.begin() : entries.end(), std::move(*entry));
  }
  return entries;
}

}  // namespace update
