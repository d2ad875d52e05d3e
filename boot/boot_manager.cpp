/*
 * Adapts the boot code to the interface through which the engine calls it. Most methods forward to
 * a free function or read the shared boot state; the object has no data of its own. The two
 * protocols it installs are held in Installed(), which has the lifetime of the boot, so Withdraw
 * takes them down by ending that lifetime. InstallPostScreenService passes back the handle its
 * protocol sits on.
 */
#include "boot/boot_manager.h"

#include "boot/flow/entry_hooks.h"
#include "boot/options/device_path_text.h"
#include "boot/options/option_lists.h"
#include "boot/passwords/password_encoding.h"
#include "boot/post/bgrt.h"
#include "boot/post/hot_keys.h"
#include "boot/post/post_screen.h"
#include "boot/post/post_service.h"
#include "boot/post/version.h"
#include "boot/state.h"
#include "boot/text/text_screen.h"
#include "engine/front_end.h"
#include "platform/base/lifetime.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/bgrt_invalidate.h"
#include "platform/uefi/protocols.h"

namespace boot {
namespace {

Status EFIAPI InvalidateBgrtService() {
  InvalidateBgrt();
  return Status::kSuccess;
}

// Firmware keeps a pointer to this table once it is installed, so it has static storage.
constinit uefi::BgrtInvalidateProtocol bgrt_service{InvalidateBgrtService};

// What the driver's entry installs on its handle: uninstalled as the boot ends, the later one first, and before the
// table that the service points to.
struct Services {
  uefi::InstalledProtocol post_screen;
  uefi::InstalledProtocol bgrt_invalidate;
};
Services& Installed() { return StateOf<Lifetime::kBoot, Services>(); }

class BootManager final : public engine::BootManager {
 public:
  // The boot:: here and in the methods below selects the free function. The bare name would find
  // the member itself, which would call itself without end.
  void AllocScreenBuffers() override { boot::AllocScreenBuffers(); }

  Status InstallPostScreenService(uefi::Handle& handle) override {
    State().post_status = PostPhase::kLoaded;
    uefi::PostScreenService& table = PostService();
    // On failure TRY returns here, before the caller's handle is assigned.
    Installed().post_screen = TRY(uefi::InstalledProtocol::Install(&table, handle));
    handle = Installed().post_screen.handle();
    return Status::kSuccess;
  }

  void InstallBgrtInvalidate(uefi::Handle handle) override {
    // A failed installation leaves an empty holder and is not reported, so the driver starts
    // without this service.
    Installed().bgrt_invalidate = uefi::InstalledProtocol::Install(&bgrt_service, handle).value_or({});
  }

  Status RegisterConsoleNotifications() override { return boot::RegisterConsoleNotifications(); }

  // The image is about to be unloaded: its events close and its protocols are uninstalled with the boot's state.
  void Withdraw(uefi::Handle /*handle*/) override { End(Lifetime::kBoot); }

  void EnsurePostScreen() override { boot::EnsurePostScreen(); }

  Status EnterSetupForDriver() override {
    // Sets the request to the value it already has; the point is the restoring at the end of the
    // scope, which undoes whatever setup did to it.
    const ScopedValue keep_request(State().enter_setup, State().enter_setup);
    StopHotKeyPollTimer();
    return engine::AttachedFrontEnd().EnterSetupUi();
  }

  bool IsSetupActive() const override { return State().setup_active; }
  // Compares by the order of the PostPhase enumerators, so moving one of them changes the answer.
  bool IsPastSetupEntry() const override { return State().post_status > PostPhase::kSetupEntered; }
  bool IsAccessRestricted() const override { return State().post_access_level == AccessLevel::kRestricted; }

  std::optional<Text> FormatVersionText(TextView format) const override { return boot::FormatVersionText(format); }
  Text DescribeDevicePath(const DevicePath& path) const override { return DevicePathToText(path); }

  void DefaultDriverEntryHook() override { Discard(boot::DefaultDriverEntryHook()); }
  void DefaultPasswordEncoding(MutableByteSpan field) const override { EncodePassword(field); }

  engine::LoadOptionSummary SummarizeOptions(engine::LoadOptionKind kind) const override {
    // Any kind other than kBoot is answered from the driver options.
    const OptionList& list = kind == engine::LoadOptionKind::kBoot ? BootOptions() : DriverOptions();
    engine::LoadOptionSummary summary{list.options.size(), list.placeholder};
    for (const BootOptionRecord& option : list.options) {
      // Hidden options count in the total but are not listed as disabled. With option 0 active, 1
      // inactive, and 2 inactive and hidden, the summary has a count of 3 and lists just number 1.
      if (!option.active() && !option.hidden()) summary.disabled.push_back(option.number);
    }
    return summary;
  }

  std::optional<engine::LegacyGroupExtent> CurrentLegacyGroup() const override {
    const BootOptionRecord* option = boot::CurrentLegacyGroup();
    if (!option) return std::nullopt;
    return engine::LegacyGroupExtent{option->group_offset, option->devices.size()};
  }
};

constinit BootManager boot_manager;

}  // namespace

engine::BootManager& BootManagerForEngine() { return boot_manager; }

}  // namespace boot
