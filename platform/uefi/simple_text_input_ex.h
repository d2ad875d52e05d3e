// The console's keyboard with modifier and lock states, and notification of chosen keys.
#pragma once

#include "platform/uefi/simple_text_input.h"
#include "platform/uefi/types.h"

namespace uefi {

// Bits of KeyState::shift_state.
inline constexpr uint32_t kShiftStateValid = 0x8000'0000;
inline constexpr uint32_t kRightShiftPressed = 0x001;
inline constexpr uint32_t kLeftShiftPressed = 0x002;
inline constexpr uint32_t kRightControlPressed = 0x004;
inline constexpr uint32_t kLeftControlPressed = 0x008;
inline constexpr uint32_t kRightAltPressed = 0x010;
inline constexpr uint32_t kLeftAltPressed = 0x020;
inline constexpr uint32_t kRightLogoPressed = 0x040;
inline constexpr uint32_t kLeftLogoPressed = 0x080;
inline constexpr uint32_t kMenuKeyPressed = 0x100;
inline constexpr uint32_t kSysReqPressed = 0x200;

// Bits of KeyState::toggle_state.
inline constexpr uint8_t kToggleStateValid = 0x80;
inline constexpr uint8_t kKeyStateExposed = 0x40;
inline constexpr uint8_t kScrollLockActive = 0x01;
inline constexpr uint8_t kNumLockActive = 0x02;
inline constexpr uint8_t kCapsLockActive = 0x04;

struct KeyState {
  uint32_t shift_state;
  uint8_t toggle_state;
};

struct KeyData {
  InputKey key;
  KeyState key_state;
};
static_assert(sizeof(KeyData) == 12);

using KeyNotifyFunction = Status(EFIAPI*)(KeyData* key);

struct SimpleTextInputExProtocol {
  static constexpr Guid kGuid = "DD9E7534-7762-4698-8C14-F58517A625AA"_guid;

  Status(EFIAPI* Reset)(SimpleTextInputExProtocol* self, bool extended_verification);
  Status(EFIAPI* ReadKeyStrokeEx)(SimpleTextInputExProtocol* self, KeyData* key);
  EventHandle wait_for_key_ex;
  Status(EFIAPI* SetState)(SimpleTextInputExProtocol* self, const uint8_t* toggle_state);
  Status(EFIAPI* RegisterKeyNotify)(SimpleTextInputExProtocol* self, const KeyData* key, KeyNotifyFunction notify,
                                    void** registration);
  Status(EFIAPI* UnregisterKeyNotify)(SimpleTextInputExProtocol* self, void* registration);
};
static_assert(sizeof(SimpleTextInputExProtocol) == 48);

}  // namespace uefi
