// The protocols by which a driver names itself and its controllers. They differ only in their language codes.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

template <typename Self>
struct ComponentNameOperations {
  Status(EFIAPI* GetDriverName)(Self* self, const char* language, const char16_t** name);
  Status(EFIAPI* GetControllerName)(Self* self, Handle controller, Handle child, const char* language,
                                    const char16_t** name);
  const char* supported_languages;
};

// Three-letter codes, such as "eng".
struct ComponentNameProtocol : ComponentNameOperations<ComponentNameProtocol> {
  static constexpr Guid kGuid = "107A772C-D5E1-11D4-9A46-0090273FC14D"_guid;
};

// Language tags, such as "en-US".
struct ComponentName2Protocol : ComponentNameOperations<ComponentName2Protocol> {
  static constexpr Guid kGuid = "6A7A5CFF-E8D9-4F70-BADA-75AB3025CE14"_guid;
};
static_assert(sizeof(ComponentName2Protocol) == 24);

}  // namespace uefi
