#include "engine/hii/languages.h"

#include <algorithm>
#include <utility>

#include "engine/hii/strings.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/variable.h"
#include "strings/engine.h"

namespace engine {
namespace {

struct Languages {
  std::vector<Language> list;
  std::string platform_cache;  // The language that texts are shown in.
};

Languages& Known() { return StateOf<Lifetime::kBoot, Languages>(); }

// Empty when it is missing.
std::string ReadAsciiVariable(TextView name) {
  const Bytes value = uefi::GetVariableAlloc(name, uefi::kGlobalVariableGuid).value_or({});
  const std::string_view text = AsciiView(value);
  return std::string(text.substr(0, text.find('\0')));
}

}  // namespace

std::vector<Language>& LanguageList() {
  if (Known().list.empty()) LoadLanguageList();
  return Known().list;
}

void LoadLanguageList() {
  std::string codes = ReadAsciiVariable(u"PlatformLangCodes");
  if (SplitLanguages(codes).empty()) codes = GetPlatformLanguage();
  if (SplitLanguages(codes).empty()) codes = kDefaultLanguage;

  // The names are added in every language of the list, so it must be whole first.
  const std::vector<Language> before = std::exchange(Known().list, {});
  for (const std::string_view code : SplitLanguages(codes)) Known().list.push_back({std::string(code), {}, 0});
  for (Language& language : Known().list) {
    language.name = GetHiiString(EngineHiiHandle(), str::kLanguageName, language.code).value_or(Widen(language.code));
    // A list read again keeps the names it had, where they still read so, rather than adding them once more.
    const auto kept = std::ranges::find(before, language.code, &Language::code);
    if (kept != before.end() && kept->name == language.name &&
        ReadsSoInEveryLanguage(EngineHiiHandle(), kept->name_id, language.name)) {
      language.name_id = kept->name_id;
    } else {
      language.name_id = AddStringAllLanguages(EngineHiiHandle(), language.name);
    }
  }
}

std::string GetPlatformLanguage() {
  std::string language = ReadAsciiVariable(u"PlatformLang");
  return language.empty() ? kDefaultLanguage : language;
}

std::string& PlatformLanguageCache() {
  if (Known().platform_cache.empty()) Known().platform_cache = GetPlatformLanguage();
  return Known().platform_cache;
}

std::vector<std::string_view> SplitLanguages(std::string_view list) {
  std::vector<std::string_view> codes;
  while (!list.empty()) {
    const std::string_view code = list.substr(0, list.find(';'));
    if (!code.empty()) codes.push_back(code);
    list.remove_prefix(std::min(list.size(), code.size() + 1));
  }
  return codes;
}

std::optional<std::string> MatchLanguage(std::string_view supported,
                                         std::initializer_list<std::string_view> candidates) {
  const std::vector<std::string_view> entries = SplitLanguages(supported);
  for (const std::string_view candidate : candidates) {
    if (candidate.empty()) continue;
    std::optional<std::string> relative;
    const std::string_view primary = candidate.substr(0, candidate.find('-'));
    for (const std::string_view entry : entries) {
      if (entry.starts_with(candidate)) return std::string(entry);
      if (!primary.empty() && entry.substr(0, entry.find('-')) == primary) relative = entry;
    }
    if (relative) return relative;
  }
  return std::nullopt;
}

Result<uefi::UnicodeCollationProtocol*> LocateUnicodeCollation() {
  using Protocol = uefi::UnicodeCollationProtocol;
  for (const Guid& version : {Protocol::kGuid, Protocol::kFirstVersionGuid}) {
    if (void* collation = uefi::LocateProtocol(version)) return static_cast<Protocol*>(collation);
  }
  return Status::kNotFound;
}

}  // namespace engine
