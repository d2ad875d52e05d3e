#include "engine/hii/title_strings.h"

#include "engine/boot_manager.h"
#include "engine/hii/languages.h"
#include "engine/hii/strings.h"
#include "platform/base/format.h"
#include "strings/engine.h"

namespace engine {
namespace {

// The strings print these in hexadecimal, so each digit has a nibble of its own.
constexpr unsigned kBuildYear = 0x2019;
constexpr unsigned kMajorVersion = 0x2;
constexpr unsigned kMinorVersion = 0x17;
constexpr unsigned kBuildNumber = 0x1246;

Text FormatVersion(const Text& format) {
  return AttachedBootManager().FormatVersionText(format).value_or(
      Format(format, kMajorVersion, kMinorVersion, kBuildNumber, kBuildYear));
}

Text FormatTitle(const Text& format) { return Format(format, kBuildYear); }

bool Rewrite(uefi::StringId id, std::string_view language, Text (*fill)(const Text&)) {
  const auto format = GetHiiString(EngineHiiHandle(), id, language);
  if (format) SetHiiStringInLanguage(EngineHiiHandle(), id, language, fill(*format));
  return format.has_value();
}

}  // namespace

bool FormatVersionString(std::string_view language) { return Rewrite(str::kVersion, language, FormatVersion); }

void FormatTitleStrings() {
  for (const Language& language : LanguageList()) {
    if (!FormatVersionString(language.code)) return;
    if (!Rewrite(str::kSetupTitle, language.code, FormatTitle)) return;
  }
}

}  // namespace engine
