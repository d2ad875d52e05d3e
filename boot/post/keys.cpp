#include "boot/post/keys.h"

#include "platform/uefi/event.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/simple_text_input.h"

namespace boot {
namespace {

constexpr uefi::Duration kKeyWait = uefi::Milliseconds(50);
constexpr uefi::Duration kKeyPollInterval = uefi::Milliseconds(1);

Result<uefi::KeyRecord> ReadKey(uefi::KeyCodeProtocol& keyboard) {
  uefi::KeyRecord record;
  TRY(keyboard.ReadKey(&keyboard, &record));
  if (record.IsPartial()) return Status::kNotReady;
  return record;
}

}  // namespace

Result<uefi::KeyCodeProtocol*> LocateKeyboard() {
  auto* keyboard = uefi::HandleProtocol<uefi::KeyCodeProtocol>(uefi::System().console_in_handle);
  if (!keyboard) return Status::kUnsupported;
  return keyboard;
}

Result<uefi::KeyRecord> ReadFirstKey(uefi::KeyCodeProtocol& keyboard) {
  const uefi::KeyRecord first = TRY(ReadKey(keyboard));
  while (ReadKey(keyboard)) continue;
  return first;
}

// Popups may run above the application level, where waiting on an event is not allowed.
Result<uefi::KeyRecord> ReadKeyTimed() {
  uefi::KeyCodeProtocol* keyboard = TRY(LocateKeyboard());
  const uefi::Event timeout = TRY(uefi::Event::Timer(uefi::TimerDelay::kRelative, kKeyWait));
  while (IsError(uefi::Boot().CheckEvent(keyboard->wait_for_key))) {
    if (timeout.Check()) return Status::kNotReady;
    uefi::Stall(kKeyPollInterval);
  }
  return ReadFirstKey(*keyboard);
}

uefi::KeyRecord WaitForKey() {
  while (true) {
    if (const auto keyboard = LocateKeyboard()) {
      if (const auto key = ReadKey(**keyboard)) return *key;
    }
    uefi::Stall(kKeyPollInterval);
  }
}

void ResetConsoleInput(bool extended_verification) {
  if (auto* keyboard = uefi::System().con_in) Discard(keyboard->Reset(keyboard, extended_verification));
}

}  // namespace boot
