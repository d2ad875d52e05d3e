// Stands in for the setup driver, and makes the table's calls once the board has connected the consoles.

#include "tests/conformance/firmware_calls.h"
#include "tests/vm/modules/boot_flow.h"

namespace probe {
namespace {

Status EFIAPI CheckCalls() { return conformance::CheckFirmwareCalls(); }

}  // namespace

Status StartConformanceProbe() { return InstallBootFlow(CheckCalls); }

}  // namespace probe
