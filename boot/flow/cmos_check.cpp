/*
 * Asks the platform whether its CMOS memory failed and, if so, lets its check protocol put the
 * question to the user. CheckCmosFailure fills the status, has it examined, and calls AskUser when
 * a failure or the policy demands it. A pass-through boot follows the board's stored policy, while
 * other boots always probe. Without either protocol the boot simply goes on.
 */
#include "boot/flow/cmos_check.h"

#include "boot/flow/flow_table.h"
#include "boot/hooks/board_variables.h"
#include "boot/post/bgrt.h"
#include "boot/post/graphics.h"
#include "platform/uefi/cmos_failure.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/variable.h"

namespace boot {
namespace {

constexpr Guid kBeforeCheckEvent = "FEF8E123-4A35-404C-9495-DCCE763711EF"_guid;
constexpr TextView kFailFlagName = u"CMOSfailflag";
constexpr Guid kFailFlagGuid = "C89DC9C7-5105-472C-A743-B1621E142B41"_guid;

// What the board's "Setup" says about the check during a pass-through boot.
struct PassThroughPolicy {
  bool probe;
  bool always_ask;
};

PassThroughPolicy ReadPassThroughPolicy() {
  constexpr size_t kFastBoot = setup_byte::kFastBoot, kFastBootDepth = setup_byte::kFastBootUsb;
  constexpr size_t kPendingAction = 363, kActionPending = setup_byte::kWaitForF1OnError;
  constexpr uint8_t kFastest = 2, kAskUser = 11;
  const Bytes setup = uefi::GetVariableAlloc(kSetupName, kSetupGuid).value_or({});
  // A missing or short variable reads as zeros, which means no probe and no forced question.
  const auto byte = [&](size_t offset) { return ReadAt<uint8_t>(setup, offset).value_or(0); };
  // Fast boot at 1 with a depth of 0 probes; the same with a depth of 2 does not.
  return {.probe = byte(kFastBoot) != 0 && byte(kFastBootDepth) != kFastest,
          .always_ask = byte(kActionPending) == 1 && byte(kPendingAction) == kAskUser};
}

void ClearFailFlag() {
  struct FailFlag {
    uint8_t reserved;
    uint8_t failed;
  };
  auto flag = uefi::GetVariableAs<FailFlag>(kFailFlagName, kFailFlagGuid);
  // A flag that is absent or already clear costs no write.
  if (!flag || flag->failed != 1) return;
  flag->failed = 0;
  Discard(uefi::SetVariable(kFailFlagName, kFailFlagGuid, uefi::kPersistentPublic, BytesOf(*flag)));
}

void AskUser(uefi::CmosFailCheckProtocol& check) {
  ClearGraphicsScreen();
  // The screen was just cleared, so the table that describes the boot logo no longer holds.
  InvalidateBgrt();
  uint8_t enter_setup = 0;
  // Setup can be asked for by the returned status or by the output byte; either is enough.
  if (check.Decide(&enter_setup) == check.kSetupWanted || enter_setup == 1) {
    State().enter_setup = true;
    State().boot_flow = BootFlow::kNormal;
    // The variable is reset along with the state, or a later read would still find the old flow.
    WriteBootFlowVariable(BootFlow::kNormal);
  }
  ClearFailFlag();
}

}  // namespace

void CheckCmosFailure() {
  uefi::SignalProtocolEvent(kBeforeCheckEvent);
  auto* status = uefi::LocateProtocol<uefi::CmosFailStatusProtocol>();
  if (!status) return;

  const bool pass_through = ReadBootFlowVariable() == BootFlow::kPassThrough;
  const PassThroughPolicy policy = pass_through ? ReadPassThroughPolicy() : PassThroughPolicy{.probe = true};
  if (policy.probe) status->Probe();
  // Drops what the probe found, so a pass-through boot asks for a lasting failure, for policy, or
  // for a failure that Examine reports itself.
  if (pass_through) status->failure = 0;

  auto* check = uefi::LocateProtocol<uefi::CmosFailCheckProtocol>();
  if (!check || IsError(check->Examine(status))) return;
  if (status->failure == 1 || status->lasting_failure == 1 || policy.always_ask) AskUser(*check);
}

}  // namespace boot
