// Reading and writing HII strings: the driver's own and those of other drivers' forms.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/result.h"
#include "platform/base/text.h"
#include "platform/uefi/hii.h"

namespace engine {

// No string; also what every failed attempt to set one returns.
inline constexpr uefi::StringId kNoString = 0xFFFF;

// The package list of the driver's own strings. A handle of all ones means the same in the functions below.
uefi::HiiHandle& EngineHiiHandle();

// In `language`, by default the one in use; failing that in the platform's, in English, or in any that has the string.
std::optional<Text> GetHiiString(uefi::HiiHandle handle, uefi::StringId id, std::string_view language = {});
// In the language that "PlatformLang" names now.
Result<Text> GetHiiStringBestLanguage(uefi::HiiHandle handle, uefi::StringId id);
// One of the driver's own strings; empty when it is missing.
Text EngineString(uefi::StringId id);

// Empty when the handle has no strings.
std::string GetSupportedLanguages(uefi::HiiHandle handle);

// While the string packages are watched, each handle's languages are asked for once, and again after a string package
// of the handle comes or goes. The setup database watches them for as long as it is built; where the firmware cannot
// tell of the packages, nothing is kept.
void WatchStringPackages();
void UnwatchStringPackages();

// An id of 0 makes a new string. These return the string's id.
uefi::StringId SetHiiStringInLanguage(uefi::HiiHandle handle, uefi::StringId id, std::string_view language,
                                      TextView text);
uefi::StringId SetHiiStringAllLanguages(uefi::HiiHandle handle, uefi::StringId id, TextView text);
uefi::StringId AddStringAllLanguages(uefi::HiiHandle handle, TextView text);
void ClearStringAllLanguages(uefi::HiiHandle handle, uefi::StringId id);
// Whether the string is `text` in the package of each language of the list.
bool ReadsSoInEveryLanguage(uefi::HiiHandle handle, uefi::StringId id, TextView text);

// The same for a text that reads alike in every language, such as a name: at once only in the languages that strings
// are looked up in now, and in the others at the next CompleteDeferredStrings. Each language costs its package being
// rewritten, and a screen being built needs only the one that it shows. Where a language's package takes no string of
// that id, the text is found in the others, since it is the same.
uefi::StringId AddSameStringAllLanguagesSoon(uefi::HiiHandle handle, TextView text);
// A copy of string `id` of package `from` in package `to`, in each language of `to` the text that `from` gives for
// it, at once and later as above.
uefi::StringId CopyStringSoon(uefi::HiiHandle from, uefi::StringId id, uefi::HiiHandle to);
// Before the strings are looked up in another language, or once the screen is shown.
void CompleteDeferredStrings();

}  // namespace engine
