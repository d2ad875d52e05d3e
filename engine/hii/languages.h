// The languages of the platform, the one in use, and how a language is chosen among those that a package has. A list of
// languages is ASCII codes joined by semicolons.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/text.h"
#include "platform/uefi/hii.h"
#include "platform/uefi/unicode_collation.h"

namespace engine {

inline constexpr char kDefaultLanguage[] = "en-US";

struct Language {
  std::string code;
  Text name;                   // In that language.
  uefi::StringId name_id = 0;  // The name in the driver's own package, the same in every language.
};

// Loaded by the first use, unless LoadLanguageList came first; never empty.
std::vector<Language>& LanguageList();
void LoadLanguageList();

// The value of "PlatformLang" now.
std::string GetPlatformLanguage();
// The language in which strings are looked up: "PlatformLang" as first read, until the front end assigns another.
std::string& PlatformLanguageCache();

std::vector<std::string_view> SplitLanguages(std::string_view list);
// The entry of `supported` for the first candidate that begins one or, failing that, shares its primary tag with one.
std::optional<std::string> MatchLanguage(std::string_view supported,
                                         std::initializer_list<std::string_view> candidates);

Result<uefi::UnicodeCollationProtocol*> LocateUnicodeCollation();

}  // namespace engine
