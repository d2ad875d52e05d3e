#include "boot/post/version.h"

#include <array>

#include "engine/hii/languages.h"
#include "engine/hii/title_strings.h"
#include "platform/base/format.h"
#include "platform/uefi/platform_data.h"
#include "platform/uefi/protocols.h"

namespace boot {
namespace {

// Major, minor, build and year, one decimal digit a nibble, so that they print as hexadecimal numbers.
using Version = std::array<uint32_t, 4>;

std::optional<Version> ParseVersion(std::string_view text) {
  constexpr std::string_view kShape = "0.00.0000.0000";
  if (text.size() < kShape.size()) return std::nullopt;
  Version version{};
  auto part = version.begin();
  for (size_t i = 0; i < kShape.size(); ++i) {
    if (kShape[i] == '.') {
      ++part;
    } else if (IsAsciiDigit(text[i])) {
      *part = *part << 4 | (text[i] - '0');
    } else {
      return std::nullopt;
    }
  }
  return version;
}

std::optional<Version> ReadPlatformVersion() {
  auto* records = uefi::LocateProtocol<uefi::PlatformRecordProtocol>();
  const char* text = nullptr;
  if (!records || IsError(records->GetRecord(records, records->kVersionRecord, &text)) || !text) return std::nullopt;
  return ParseVersion(text);
}

}  // namespace

std::optional<Text> FormatVersionText(TextView format) {
  const std::optional<Version> version = ReadPlatformVersion();
  if (!version) return std::nullopt;
  const auto [major, minor, build, year] = *version;
  return Format(format, major, minor, build, year);
}

void UpdateVersionStrings() {
  for (const engine::Language& language : engine::LanguageList()) engine::FormatVersionString(language.code);
}

}  // namespace boot
