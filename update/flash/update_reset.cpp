#include "update/flash/update_reset.h"

#include "boot/post/keys.h"
#include "build_settings.h"
#include "frontend/dialogs/popups.h"
#include "platform/base/hardware.h"
#include "platform/uefi/console_control.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/system_table.h"
#include "strings/common.h"
#include "strings/flash.h"

namespace update {
namespace {

constexpr uefi::Duration kResetDelay = uefi::Seconds(5);
constexpr uint16_t kPostCodePort = 0x80;
constexpr uint8_t kResetFailedCode = 0x55;

void EFIAPI ResetTimerNotify(uefi::EventHandle, void*) { uefi::ResetSystem(); }

}  // namespace

void LockConsoleInput() {
  if (auto* control = uefi::LocateProtocol<uefi::ConsoleControlProtocol>()) {
    Discard(control->LockStdIn(control, build::kInputLockPassword));
  }
}

void ResetCold() {
  uefi::ResetSystem();
  for (;;) GetHardware().WritePort8(kPostCodePort, kResetFailedCode);
}

void ResetAfterUpdate() {
  if (auto timer =
          uefi::Event::Timer(uefi::TimerDelay::kRelative, kResetDelay, ResetTimerNotify, nullptr, uefi::Tpl::kNotify)) {
    timer->Release();
  }
  LockConsoleInput();
  boot::ResetConsoleInput(/*extended_verification=*/true);
  Discard(frontend::ShowMessageBox({str::kEmpty, str::kUpdateSucceeded}));
  ResetCold();
}

}  // namespace update
