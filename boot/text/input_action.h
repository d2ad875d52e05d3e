// How keys and the passing of time reach a text popup.
#pragma once

#include <variant>

#include "platform/uefi/event.h"
#include "platform/uefi/key_code.h"

namespace boot {

class InputAction {
 public:
  InputAction();
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  // Whether there is an action: one that has not been cleared, else the ticks so far, else a key within 50 ms.
  bool Poll();
  void Clear() { action_ = {}; }

  // Null unless the action is a key.
  const uefi::KeyRecord* key() const { return std::get_if<uefi::KeyRecord>(&action_); }

 private:
  using Ticks = uint32_t;  // Tenths of a second.

  static void EFIAPI CountTick(uefi::EventHandle, void* self);

  std::variant<std::monostate, uefi::KeyRecord, Ticks> action_;
  Ticks pending_ticks_ = 0;
  uefi::Event timer_;
};

}  // namespace boot
