/*
 * Writes one run-time text into a HII package once per language, walking the package's
 * semicolon-separated language list.
 */
#include "frontend/localised_text.h"

#include "engine/hii/strings.h"
#include "platform/base/global.h"
#include "platform/uefi/hii_string.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocols.h"

namespace frontend {
namespace {

constexpr size_t kLongestText = 1023;

}  // namespace

Status SetHiiStringEverywhere(uefi::HiiHandle package, uefi::StringId id, TextView text) {
  auto* strings = uefi::LocateProtocol<uefi::HiiStringProtocol>();
  if (strings == nullptr) return Status::kNotFound;
  const Text cut(text.substr(0, kLongestText));
  const std::string languages = engine::GetSupportedLanguages(package);
  // Without this check an empty list would skip the loop and report success with nothing written.
  if (languages.empty()) return Status::kNotFound;
  std::string_view rest = languages;
  while (!rest.empty()) {
    // The last language has no semicolon after it; the minimum then turns npos into the remaining
    // length. For "en-US;fr-FR" the first pass takes 5 characters and removes 6.
    const size_t end = std::min(rest.find(';'), rest.size());
    const std::string language(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (language.empty()) continue;
    // The languages after a failure keep their old text, and the caller learns of it.
    TRY(strings->SetString(strings, package, id, language.c_str(), cut.c_str(), nullptr));
  }
  return Status::kSuccess;
}

}  // namespace frontend
