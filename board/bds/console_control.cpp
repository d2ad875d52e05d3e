#include "board/bds/console_control.h"

#include <optional>

#include "platform/uefi/console_control.h"
#include "platform/uefi/graphics_output.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/simple_text_input.h"
#include "platform/uefi/simple_text_output.h"

namespace board {
namespace {

using uefi::ConsoleControlProtocol;
using uefi::ScreenMode;
using uefi::SimpleTextInputProtocol;

constinit ScreenMode screen_mode = ScreenMode::kText;

// The console's own operations, put aside while the lock's stand in their place.
constinit std::optional<SimpleTextInputProtocol> unlocked_input;

bool HasGraphics() { return uefi::LocateProtocol<uefi::GraphicsOutputProtocol>() != nullptr; }

Status EFIAPI GetMode(ConsoleControlProtocol*, ScreenMode* mode, bool* has_graphics, bool* input_locked) {
  if (mode == nullptr) return Status::kInvalidParameter;
  *mode = screen_mode;
  if (has_graphics != nullptr) *has_graphics = HasGraphics();
  if (input_locked != nullptr) *input_locked = IsInputLocked();
  return Status::kSuccess;
}

// Text is drawn into the same frame buffer as graphics, so there is nothing to switch but the cursor.
Status EFIAPI SetMode(ConsoleControlProtocol*, ScreenMode mode) {
  if (mode != ScreenMode::kText && mode != ScreenMode::kGraphics) return Status::kInvalidParameter;
  if (mode == ScreenMode::kGraphics) {
    if (!HasGraphics()) return Status::kUnsupported;
    if (auto* console = uefi::System().con_out) Discard(console->EnableCursor(console, false));
  }
  screen_mode = mode;
  return Status::kSuccess;
}

Status EFIAPI RefuseKey(SimpleTextInputProtocol*, uefi::InputKey*) { return Status::kAccessDenied; }

Status EFIAPI UnlockAndReset(SimpleTextInputProtocol* input, bool extended_verification) {
  if (unlocked_input) *input = *std::exchange(unlocked_input, std::nullopt);
  return input->Reset(input, extended_verification);
}

Status EFIAPI LockStdIn(ConsoleControlProtocol*, const char16_t* password) {
  SimpleTextInputProtocol* input = uefi::System().con_in;
  if (password == nullptr) return Status::kInvalidParameter;
  if (input == nullptr) return Status::kNotFound;
  if (IsInputLocked()) return Status::kSuccess;
  unlocked_input = *input;
  input->Reset = UnlockAndReset;
  input->ReadKeyStroke = RefuseKey;
  return Status::kSuccess;
}

constinit ConsoleControlProtocol console_control = {GetMode, SetMode, LockStdIn};

}  // namespace

Status InstallConsoleControl() {
  uefi::Handle handle = nullptr;
  return uefi::InstallProtocol(handle, console_control);
}

bool IsInputLocked() { return unlocked_input.has_value(); }

}  // namespace board
