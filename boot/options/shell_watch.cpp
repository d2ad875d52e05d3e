#include "boot/options/shell_watch.h"

#include <array>

#include "boot/post/bgrt.h"
#include "boot/post/graphics.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/event.h"
#include "platform/uefi/simple_text_output.h"

namespace boot {
namespace {

constexpr std::array kShellProtocols{"47C7B223-C42A-11D2-8E57-00A0C969723B"_guid,
                                     "6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid};
constexpr size_t kShellTextMode = 3;

struct ShellWatch {
  std::array<uefi::Event, kShellProtocols.size()> events;
};
ShellWatch& Watch() { return StateOf<Lifetime::kBoot, ShellWatch>(); }

void EFIAPI OnShellStarted(uefi::EventHandle, void*) {
  CloseShellNotifications();
  InvalidateBgrt();
  ClearGraphicsScreen();
  if (auto* console = uefi::System().con_out) {
    Discard(console->ClearScreen(console));
    Discard(console->EnableCursor(console, true));
    Discard(console->SetMode(console, kShellTextMode));
  }
}

}  // namespace

void RegisterShellNotifications() {
  for (size_t i = 0; i < kShellProtocols.size(); ++i) {
    Watch().events[i] = uefi::Event::OnProtocol(kShellProtocols[i], OnShellStarted).value_or({});
  }
}

void CloseShellNotifications() { Watch() = {}; }

}  // namespace boot
