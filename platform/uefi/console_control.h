// Says whether the screen shows text or graphics, and locks the keyboard while the flash is written.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

enum class ScreenMode : uint32_t { kText = 0, kGraphics = 1 };

struct ConsoleControlProtocol {
  static constexpr Guid kGuid = "F42F7782-012E-4C12-9956-49F94304F721"_guid;

  // `has_graphics` and `input_locked` may be null.
  Status(EFIAPI* GetMode)(ConsoleControlProtocol* self, ScreenMode* mode, bool* has_graphics, bool* input_locked);
  Status(EFIAPI* SetMode)(ConsoleControlProtocol* self, ScreenMode mode);
  Status(EFIAPI* LockStdIn)(ConsoleControlProtocol* self, const char16_t* password);
};
static_assert(sizeof(ConsoleControlProtocol) == 24);

}  // namespace uefi
