#include "engine/hii/strings.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/hii/languages.h"
#include "engine/hii/protocols.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/event.h"
#include "platform/uefi/hii_database.h"
#include "platform/uefi/protocols.h"

namespace engine {
namespace {

using uefi::HiiHandle;
using uefi::StringId;

// Room for most strings, so that most reads take one call.
constexpr size_t kUsualLength = 127;

// Where this boot registered the driver's own strings. They go with the boot, as when a failed entry withdraws.
struct OwnStrings {
  HiiHandle handle = nullptr;

  OwnStrings() = default;
  OwnStrings(const OwnStrings&) = delete;
  OwnStrings& operator=(const OwnStrings&) = delete;
  ~OwnStrings() {
    auto* database = uefi::LocateProtocol<uefi::HiiDatabaseProtocol>();
    if (handle != nullptr && database != nullptr) Discard(database->RemovePackageList(database, handle));
  }
};

HiiHandle& OwnHandle() { return StateOf<Lifetime::kBoot, OwnStrings>().handle; }

struct StringPlace {
  HiiHandle handle;
  StringId id;
};

// Strings that are still to be set in the languages that nothing looks them up in yet.
struct DeferredString {
  StringPlace place;
  Text text;                          // The same in every language,
  std::optional<StringPlace> source;  // unless it is copied from here.
  std::vector<std::string> set_in;    // The packages that have it already.

  Text TextIn(std::string_view language) const {
    return source ? GetHiiString(source->handle, source->id, language).value_or(Text()) : text;
  }
};

// The end of each run of setup completes them.
struct DeferredStrings {
  std::vector<DeferredString> strings;
};

std::vector<DeferredString>& Deferred() { return StateOf<Lifetime::kBoot, DeferredStrings>().strings; }

HiiHandle Resolve(HiiHandle handle) {
  return reinterpret_cast<uintptr_t>(handle) == UINTPTR_MAX ? OwnHandle() : handle;
}

// `read` takes a buffer and its size in bytes, and writes a terminated string.
template <class String, class Read>
Result<String> ReadTerminated(Read read) {
  using Character = typename String::value_type;
  Character usual[kUsualLength + 1] = {};
  size_t size = kUsualLength * sizeof(Character);
  const Status status = read(usual, &size);
  if (status != Status::kBufferTooSmall) {
    TRY(status);
    return String(usual);
  }
  if (!CanAllocate(size)) return Status::kOutOfResources;
  String text(size / sizeof(Character) + 1, 0);
  TRY(read(text.data(), &size));
  text.resize(text.find(Character{0}) == String::npos ? text.size() : text.find(Character{0}));
  return text;
}

struct KnownLanguages {
  HiiHandle handle;
  std::string languages;
};

void Unregister(std::vector<uefi::Handle> registrations) {
  const auto hii = LocateHiiProtocols();
  if (!hii) return;
  for (const uefi::Handle registration : registrations) {
    Discard(hii->database->UnregisterPackageNotify(hii->database, registration));
  }
}

// Kept while a build watches the string packages.
struct LanguageCache {
  LanguageCache() = default;
  LanguageCache(const LanguageCache&) = delete;
  LanguageCache& operator=(const LanguageCache&) = delete;
  ~LanguageCache() { Unregister(std::move(registrations)); }

  std::vector<uefi::Handle> registrations;  // None: nothing is kept.
  std::vector<KnownLanguages> known;
};

LanguageCache& Cache() { return StateOf<Lifetime::kBuild, LanguageCache>(); }

// Package notifications may interrupt the one who reads the cache.
void ForgetLanguages(HiiHandle handle) {
  const uefi::ScopedTpl level(std::max(uefi::CurrentTpl(), uefi::Tpl::kNotify));
  std::erase_if(Cache().known, [&](const KnownLanguages& known) { return known.handle == handle; });
}

Status EFIAPI OnStringPackageNotify(uefi::PackageType, const Guid*, const uefi::PackageHeader*, HiiHandle handle,
                                    uefi::PackageNotifyType) {
  ForgetLanguages(handle);
  return Status::kSuccess;
}

std::string AskForLanguages(HiiHandle handle) {
  const auto hii = LocateHiiProtocols();
  if (!hii) return {};
  const auto read = [&](char* buffer, size_t* size) {
    return hii->string->GetLanguages(hii->string, handle, buffer, size);
  };
  return ReadTerminated<std::string>(read).value_or({});
}

Result<Text> GetString(HiiHandle handle, StringId id, const std::string& language) {
  auto* strings = TRY(LocateHiiProtocols()).string;
  return ReadTerminated<Text>([&](char16_t* buffer, size_t* size) {
    return strings->GetString(strings, language.c_str(), handle, id, buffer, size, nullptr);
  });
}

Result<Text> GetStringInAnyLanguage(std::string_view supported, HiiHandle handle, StringId id) {
  for (const std::string_view language : SplitLanguages(supported)) {
    auto text = GetString(handle, id, std::string(language));
    if (text.status() != Status::kInvalidLanguage) return text;
  }
  return Status::kInvalidLanguage;
}

Result<Text> GetHiiStringInLanguage(HiiHandle handle, StringId id, std::string_view language) {
  if (id == 0 || id == kNoString) return Status::kNotFound;
  const std::string supported = GetSupportedLanguages(handle);
  const std::string_view first = std::string_view(supported).substr(0, supported.find(';'));
  const auto best = MatchLanguage(supported, {language, PlatformLanguageCache(), kDefaultLanguage, first});
  if (!best) return Status::kNotFound;
  auto text = GetString(handle, id, *best);
  return text.status() == Status::kInvalidLanguage ? GetStringInAnyLanguage(supported, handle, id) : text;
}

// RFC 4646 look-up: the tag loses one subtag after another until it begins a supported one.
std::optional<std::string> LookUpLanguage(std::string_view supported, std::string_view language) {
  while (!language.empty()) {
    for (const std::string_view entry : SplitLanguages(supported)) {
      if (entry.starts_with(language)) return std::string(entry);
    }
    const size_t last_subtag = language.rfind('-');
    language = language.substr(0, last_subtag == std::string_view::npos ? 0 : last_subtag);
  }
  return std::nullopt;
}

// `supported` is what the handle's packages hold: setting a string adds no package, so it is asked for once for all
// languages.
StringId SetStringInSupported(HiiHandle handle, std::string_view supported, StringId id, std::string_view language,
                              TextView text) {
  const auto best = LookUpLanguage(supported, language);
  if (!best) return kNoString;
  auto* strings = LocateHiiProtocols()->string;
  Text terminated(text);
  const Status status =
      id == 0 ? strings->NewString(strings, handle, &id, best->c_str(), nullptr, terminated.c_str(), nullptr)
              : strings->SetString(strings, handle, id, best->c_str(), terminated.c_str(), nullptr);
  WipeText(terminated);  // It may be a password on its way to a callback.
  return IsError(status) ? kNoString : id;
}

bool ReadsSoInSupported(HiiHandle handle, std::string_view supported, StringId id, std::string_view language,
                        TextView text) {
  const auto best = LookUpLanguage(supported, language);
  if (!best) return false;
  const Result<Text> stored = GetString(handle, id, *best);
  return stored && *stored == text;
}

StringId SetStringInEach(HiiHandle handle, std::string_view supported, StringId id, TextView text) {
  for (const Language& language : LanguageList()) {
    const StringId set = SetStringInSupported(handle, supported, id, language.code, text);
    if (set != kNoString) id = set;
  }
  return id != 0 ? id : kNoString;
}

}  // namespace

HiiHandle& EngineHiiHandle() { return OwnHandle(); }

std::optional<Text> GetHiiString(HiiHandle handle, StringId id, std::string_view language) {
  handle = Resolve(handle);
  if (handle == nullptr || id == 0 || id == kNoString) return std::nullopt;
  if (auto text = GetHiiStringInLanguage(handle, id, language)) return std::move(*text);
  if (auto text = GetString(handle, id, kDefaultLanguage)) return std::move(*text);
  return std::nullopt;
}

Result<Text> GetHiiStringBestLanguage(HiiHandle handle, StringId id) {
  return GetHiiStringInLanguage(Resolve(handle), id, GetPlatformLanguage());
}

Text EngineString(StringId id) { return GetHiiString(OwnHandle(), id).value_or(Text()); }

std::string GetSupportedLanguages(HiiHandle handle) {
  handle = Resolve(handle);
  LanguageCache& cache = Cache();
  if (cache.registrations.empty() || handle == nullptr) return AskForLanguages(handle);
  {
    const uefi::ScopedTpl level(std::max(uefi::CurrentTpl(), uefi::Tpl::kNotify));
    const auto known = std::ranges::find(cache.known, handle, &KnownLanguages::handle);
    if (known != cache.known.end()) return known->languages;
  }
  std::string languages = AskForLanguages(handle);
  if (!languages.empty()) {
    const uefi::ScopedTpl level(std::max(uefi::CurrentTpl(), uefi::Tpl::kNotify));
    cache.known.push_back({handle, languages});
  }
  return languages;
}

void WatchStringPackages() {
  UnwatchStringPackages();
  const auto hii = LocateHiiProtocols();
  if (!hii) return;
  for (const auto type :
       {uefi::PackageNotifyType::kNew, uefi::PackageNotifyType::kAdd, uefi::PackageNotifyType::kRemove}) {
    uefi::Handle registration = nullptr;
    if (IsError(hii->database->RegisterPackageNotify(hii->database, uefi::PackageType::kStrings, nullptr,
                                                     OnStringPackageNotify, type, &registration))) {
      return UnwatchStringPackages();
    }
    Cache().registrations.push_back(registration);
  }
}

void UnwatchStringPackages() {
  LanguageCache& cache = Cache();
  Unregister(std::exchange(cache.registrations, {}));
  cache.known.clear();
}

StringId SetHiiStringInLanguage(HiiHandle handle, StringId id, std::string_view language, TextView text) {
  handle = Resolve(handle);
  return SetStringInSupported(handle, GetSupportedLanguages(handle), id, language, text);
}

StringId SetHiiStringAllLanguages(HiiHandle handle, StringId id, TextView text) {
  handle = Resolve(handle);
  return SetStringInEach(handle, GetSupportedLanguages(handle), id, text);
}

StringId AddStringAllLanguages(HiiHandle handle, TextView text) {
  handle = Resolve(handle);
  const std::string supported = GetSupportedLanguages(handle);
  const std::span<const Language> languages = LanguageList();
  const StringId id = SetStringInSupported(handle, supported, 0, languages.front().code, text);
  if (id == kNoString) return id;
  for (const Language& language : languages.subspan(1)) {
    if (SetStringInSupported(handle, supported, id, language.code, text) != kNoString) continue;
    // The package of this language has used more ids than the first one.
    const StringId fresh = SetStringInSupported(handle, supported, 0, language.code, text);
    if (fresh == kNoString) continue;
    SetStringInEach(handle, supported, id, u"");
    return SetStringInEach(handle, supported, fresh, text);
  }
  return id;
}

bool ReadsSoInEveryLanguage(HiiHandle handle, StringId id, TextView text) {
  handle = Resolve(handle);
  if (handle == nullptr || id == 0 || id == kNoString) return false;
  const std::string supported = GetSupportedLanguages(handle);
  return std::ranges::all_of(LanguageList(), [&](const Language& language) {
    return ReadsSoInSupported(handle, supported, id, language.code, text);
  });
}

void ClearStringAllLanguages(HiiHandle handle, StringId id) {
  if (id != 0 && id != kNoString) SetHiiStringAllLanguages(handle, id, u"");
}

namespace {

// Creates the string in the first language and sets it in the one that strings are looked up in; the others are left
// to CompleteDeferredStrings.
StringId AddStringSoon(HiiHandle handle, DeferredString deferred) {
  handle = Resolve(handle);
  const std::string supported = GetSupportedLanguages(handle);
  const std::string& first_listed = LanguageList().front().code;
  const std::optional<std::string> created = LookUpLanguage(supported, first_listed);
  const StringId id = SetStringInSupported(handle, supported, 0, first_listed, deferred.TextIn(first_listed));
  if (!created || id == kNoString) return id;
  deferred.place = {handle, id};
  deferred.set_in = {*created};
  // Where GetHiiString looks first.
  const std::string_view first = std::string_view(supported).substr(0, supported.find(';'));
  if (const auto shown = MatchLanguage(supported, {PlatformLanguageCache(), kDefaultLanguage, first});
      shown && *shown != *created &&
      SetStringInSupported(handle, supported, id, *shown, deferred.TextIn(*shown)) != kNoString) {
    deferred.set_in.push_back(*shown);
  }
  Deferred().push_back(std::move(deferred));
  return id;
}

}  // namespace

StringId AddSameStringAllLanguagesSoon(HiiHandle handle, TextView text) {
  return AddStringSoon(handle, {.place = {}, .text = Text(text), .source = std::nullopt, .set_in = {}});
}

StringId CopyStringSoon(HiiHandle from, StringId id, HiiHandle to) {
  return AddStringSoon(to, {.place = {}, .text = {}, .source = StringPlace{Resolve(from), id}, .set_in = {}});
}

void CompleteDeferredStrings() {
  for (DeferredString& string : std::exchange(Deferred(), {})) {
    const std::string supported = GetSupportedLanguages(string.place.handle);
    for (const Language& language : LanguageList()) {
      std::optional<std::string> best = LookUpLanguage(supported, language.code);
      if (!best || std::ranges::count(string.set_in, *best) != 0) continue;
      Discard(SetStringInSupported(string.place.handle, supported, string.place.id, language.code,
                                   string.TextIn(language.code)));
      string.set_in.push_back(*std::move(best));
    }
  }
}

}  // namespace engine
