// The simulated keyboard and pointer, behind the text-input, key-code and pointer-device protocols.
#pragma once

#include <deque>
#include <list>

#include "tests/sim/binding.h"
#include "tests/sim/script.h"

namespace sim {

// What is done here takes effect at once. To act while the product runs, use a Script.
class Input {
 public:
  struct PointerReport {
    int32_t x = 0;
    int32_t y = 0;
    uefi::PointerButton button = uefi::PointerButton::kNone;
  };

  Input();

  void Press(Key key);
  void Type(TextView text);
  size_t pending_keys() const { return keys_.size(); }

  // As on the board, reports are dropped while the pointer service is stopped or suspended.
  void MovePointer(int x, int y);
  void SetButton(uefi::PointerButton button);

  uefi::SimpleTextInputProtocol* text_input() { return &text_input_; }
  uefi::SimpleTextInputExProtocol* text_input_ex() { return &text_input_ex_; }
  uefi::KeyCodeProtocol* key_code() { return &key_code_; }
  uefi::PointerDeviceProtocol* pointer() { return &pointer_; }

  uint8_t toggle_state = 0;  // As the product last set it.
  uefi::PointerMode pointer_mode = uefi::PointerMode::kActive;
  bool pointer_busy = false;

 private:
  struct KeyListener {
    uefi::KeyData key;
    uefi::KeyNotifyFunction notify;
  };
  struct Area {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = INT32_MAX;
    int32_t bottom = INT32_MAX;
  };

  Status ResetKeyboard(bool extended_verification);
  Status ReadKey(Key* key);
  Status ReadKeyStroke(uefi::InputKey* key);
  Status ReadKeyStrokeEx(uefi::KeyData* key);
  Status SetToggleState(const uint8_t* state);
  Status RegisterKeyNotify(const uefi::KeyData* key, uefi::KeyNotifyFunction notify, void** registration);
  Status UnregisterKeyNotify(void* registration);

  void BindPointer();
  void Report();
  Status UpdatePointer();

  Interface<uefi::SimpleTextInputProtocol> text_input_{this};
  Interface<uefi::SimpleTextInputExProtocol> text_input_ex_{this};
  Interface<uefi::KeyCodeProtocol> key_code_{this};
  std::deque<Key> keys_;
  std::list<KeyListener> listeners_;

  uefi::PointerDeviceProtocol pointer_{};
  Area area_;
  PointerReport hand_;   // Where the user has put the pointer.
  PointerReport taken_;  // What the product has taken so far.
  std::deque<PointerReport> reports_;
};

}  // namespace sim
