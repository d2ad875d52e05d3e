// Stands in for the setup driver, and makes the table's calls once the board has connected the consoles.

#include "platform/uefi/post_screen_service.h"
#include "platform/uefi/protocols.h"
#include "tests/conformance/firmware_calls.h"

namespace probe {
namespace {

Status EFIAPI CheckCalls() { return conformance::CheckFirmwareCalls(); }

constinit uefi::PostScreenService service = {.RunBootFlow = CheckCalls};

}  // namespace

Status StartConformanceProbe() {
  uefi::Handle handle = nullptr;
  return uefi::InstallProtocol(handle, service);
}

}  // namespace probe
