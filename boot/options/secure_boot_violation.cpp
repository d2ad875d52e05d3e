#include "boot/options/secure_boot_violation.h"

#include "boot/post/bgrt.h"
#include "boot/post/post_service.h"
#include "boot/state.h"
#include "boot/text/text_screen.h"
#include "engine/hii/strings.h"
#include "platform/base/scope_exit.h"
#include "strings/boot.h"
#include "strings/common.h"

namespace boot {
namespace {

void ShowViolationBox() {
  constexpr uint32_t kAlertStyle = 5;
  constexpr uefi::StringId kButton = str::kOk;

  Discard(SetPreferredTextMode());
  ClearTextScreen();
  const Text title = engine::EngineString(str::kSecureBootViolation);
  const Text text = engine::EngineString(str::kSecureBootViolationText);
  uint8_t choice = 0;
  Discard(PostService().PostMessageBoxEx(title.c_str(), text.c_str(), nullptr, kAlertStyle,
                                         uefi::MessageBoxType::kCustomButtons, &kButton, 1, nullptr, 0, &choice,
                                         nullptr));
}

}  // namespace

void ShowSecureBootViolation(Status load_status) {
  if (!IsSecureBootRefusal(load_status)) return;
  // While booting, a message box would first wipe the graphics screen.
  const ScopedValue phase(State().post_status, PostPhase::kGraphicalSetup);
  ShowViolationBox();
  InvalidateBgrt();
}

void ShowLegacySecureBootViolation(Status boot_status) {
  if (boot_status == Status::kSecurityViolation) ShowViolationBox();
}

}  // namespace boot
