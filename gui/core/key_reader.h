// Reads the console's keys: through the key-code protocol, or else through Simple Text Input Ex.
#pragma once

#include <optional>

#include "platform/uefi/key_code.h"
#include "platform/uefi/simple_text_input_ex.h"

namespace gui {

class KeyReader {
 public:
  // A reader that has found neither protocol never has a key.
  static KeyReader ForConsole();

  bool HasKeyCodeInput() const { return key_code_ != nullptr; }

  // The key-code protocol's queue is emptied behind the key, so that a held key stops acting when it is let go.
  std::optional<uefi::KeyRecord> Read();

 private:
  std::optional<uefi::KeyRecord> ReadKeyCode();

  uefi::KeyCodeProtocol* key_code_ = nullptr;
  uefi::SimpleTextInputExProtocol* text_input_ = nullptr;
};

}  // namespace gui
