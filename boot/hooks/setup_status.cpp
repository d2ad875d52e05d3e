#include "boot/hooks/setup_status.h"

#include "boot/passwords/drive_list.h"
#include "boot/post/hot_keys.h"
#include "boot/state.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/setup_status.h"

namespace boot {
namespace {

Status EFIAPI QueryHotKeys(bool* enter_setup, uint32_t* boot_flow) {
  if (!enter_setup || !boot_flow) return Status::kInvalidParameter;
  RaiseHotKeyPoll();
  *enter_setup = State().enter_setup;
  *boot_flow = static_cast<uint32_t>(State().boot_flow);
  return *enter_setup || *boot_flow != 0 ? Status::kSuccess : Status::kNotReady;
}

Status EFIAPI StopHotKeyPoll() {
  StopHotKeyPollTimer();
  return Status::kSuccess;
}

void EFIAPI FreezeAllDrives() { FreezeDrives(); }

constinit uefi::SetupStatusProtocol setup_status{QueryHotKeys, StopHotKeyPoll, FreezeAllDrives};

// The protocol is uninstalled as the boot ends.
struct SetupStatus {
  const uefi::BoardPolicyRecord* board_policy = nullptr;
  uefi::InstalledProtocol installation;
};
SetupStatus& Published() { return StateOf<Lifetime::kBoot, SetupStatus>(); }

}  // namespace

Status InstallSetupStatusProtocol() {
  Published().board_policy = uefi::LocateProtocol<uefi::BoardPolicyRecord>();
  Published().installation = TRY(uefi::InstalledProtocol::Install(&setup_status));
  return Status::kSuccess;
}

const uefi::BoardPolicyRecord* BoardPolicy() { return Published().board_policy; }

void NotifyHotKeyPlatform(uefi::EventHandle, void*) {
  if (auto* platform = uefi::LocateProtocol<uefi::HotKeyPlatformProtocol>()) Discard(platform->OnPoll(platform, 0));
}

}  // namespace boot
