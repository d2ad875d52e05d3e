// The strings of a package list, by language and identifier. All sizes count bytes, the terminator included.
#pragma once

#include "platform/uefi/hii.h"
#include "platform/uefi/types.h"

namespace uefi {

struct HiiStringProtocol {
  static constexpr Guid kGuid = "0FD96974-23AA-4CDC-B9CB-98D17750322A"_guid;

  Status(EFIAPI* NewString)(HiiStringProtocol* self, HiiHandle handle, StringId* id, const char* language,
                            const char16_t* language_name, const char16_t* text, const FontInfo* font);
  Status(EFIAPI* GetString)(HiiStringProtocol* self, const char* language, HiiHandle handle, StringId id,
                            char16_t* text, size_t* size, FontInfo** font);
  Status(EFIAPI* SetString)(HiiStringProtocol* self, HiiHandle handle, StringId id, const char* language,
                            const char16_t* text, const FontInfo* font);
  // Language tags come joined by semicolons.
  Status(EFIAPI* GetLanguages)(HiiStringProtocol* self, HiiHandle handle, char* languages, size_t* size);
  Status(EFIAPI* GetSecondaryLanguages)(HiiStringProtocol* self, HiiHandle handle, const char* primary, char* languages,
                                        size_t* size);
};
static_assert(sizeof(HiiStringProtocol) == 40);

}  // namespace uefi
