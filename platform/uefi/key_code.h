// The board's keyboard service, on the console-input handle: keys with their modifiers and their place on the keyboard.
#pragma once

#include "platform/uefi/simple_text_input_ex.h"
#include "platform/uefi/types.h"

namespace uefi {

// Begins like KeyData.
struct KeyRecord {
  InputKey key{};
  KeyState key_state{};
  uint32_t key_code = 0;  // Which physical key it was; 0 when the board cannot tell.
  uint32_t reserved = 0;

  // True for a record that only reports a change of the modifiers, and so is no key stroke.
  constexpr bool IsPartial() const { return (key_state.toggle_state & kKeyStateExposed) != 0 && key == InputKey{}; }
};
static_assert(sizeof(KeyRecord) == 20 && offsetof(KeyRecord, key_code) == 12);

struct KeyCodeProtocol {
  static constexpr Guid kGuid = "0ADFB62D-FF74-484C-8944-F85C4BEA87A8"_guid;

  Status(EFIAPI* Reset)(KeyCodeProtocol* self, bool extended_verification);
  // kNotReady when no key waits.
  Status(EFIAPI* ReadKey)(KeyCodeProtocol* self, KeyRecord* record);
  EventHandle wait_for_key;
};
static_assert(sizeof(KeyCodeProtocol) == 24);

}  // namespace uefi
