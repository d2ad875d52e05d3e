#include "board/bds/key_codes.h"

#include "board/bds/console_control.h"
#include "platform/base/log.h"
#include "platform/uefi/key_code.h"
#include "platform/uefi/key_source.h"
#include "platform/uefi/protocols.h"

namespace board {
namespace {

struct KeyCodes : uefi::KeyCodeProtocol {
  uefi::SimpleTextInputExProtocol* keyboard;
  uefi::KeySourceProtocol* screen_keyboard;
  bool last_read_gave_key;
};

constinit KeyCodes key_codes{};

Status EFIAPI ResetKeyboard(uefi::KeyCodeProtocol*, bool extended_verification) {
  return key_codes.keyboard->Reset(key_codes.keyboard, extended_verification);
}

// Setup drops keys that queue up, so whatever types at the machine paces itself by these lines. They never say which
// key it was, since it may be part of a password.
void LogProgress(bool gave_key) {
  if (gave_key) {
    Log("Keyboard: key taken");
  } else if (key_codes.last_read_gave_key) {
    Log("Keyboard: drained");
  }
  key_codes.last_read_gave_key = gave_key;
}

Status EFIAPI ReadKey(uefi::KeyCodeProtocol*, uefi::KeyRecord* record) {
  if (record == nullptr) return Status::kInvalidParameter;
  if (IsInputLocked()) return Status::kAccessDenied;
  uefi::KeyData data{};
  Status status = key_codes.keyboard->ReadKeyStrokeEx(key_codes.keyboard, &data);
  if (IsError(status) && key_codes.screen_keyboard != nullptr) {
    status = key_codes.screen_keyboard->ReadKey(key_codes.screen_keyboard, &data);
  }
  LogProgress(IsOk(status));
  if (IsOk(status)) *record = {.key = data.key, .key_state = data.key_state};
  return status;
}

}  // namespace

Status InstallKeyCodes() {
  uefi::Handle console = uefi::System().console_in_handle;
  auto* keyboard = uefi::HandleProtocol<uefi::SimpleTextInputExProtocol>(console);
  if (keyboard == nullptr) return Status::kNotFound;
  key_codes = {{ResetKeyboard, ReadKey, keyboard->wait_for_key_ex},
               keyboard,
               uefi::LocateProtocol<uefi::KeySourceProtocol>(),
               false};
  return uefi::InstallProtocol<uefi::KeyCodeProtocol>(console, key_codes);
}

}  // namespace board
