// Comparing, matching and changing the case of text by the rules of a language.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

// The two versions differ only in how `supported_languages` spells a language.
struct UnicodeCollationProtocol {
  static constexpr Guid kGuid = "A4C751FC-23AE-4C3E-92E9-4964CF63F349"_guid;
  static constexpr Guid kFirstVersionGuid = "1D85CD7F-F43D-11D2-9A0C-0090273FC14D"_guid;

  intptr_t(EFIAPI* StriColl)(UnicodeCollationProtocol* self, const char16_t* first, const char16_t* second);
  // The pattern may hold *, ? and sets in square brackets. Case is ignored.
  bool(EFIAPI* MetaiMatch)(UnicodeCollationProtocol* self, const char16_t* text, const char16_t* pattern);
  void(EFIAPI* StrLwr)(UnicodeCollationProtocol* self, char16_t* text);
  void(EFIAPI* StrUpr)(UnicodeCollationProtocol* self, char16_t* text);
  void* fat_name_conversions[2];
  const char* supported_languages;
};
static_assert(sizeof(UnicodeCollationProtocol) == 56);

}  // namespace uefi
