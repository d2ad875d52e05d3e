#include "boot/hooks/csm_settings.h"

#include "boot/hooks/board_variables.h"
#include "boot/setup/saving.h"
#include "engine/variables/defaults.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/event.h"
#include "platform/uefi/variable.h"

namespace boot {
namespace {

// Bytes of "Setup".
constexpr size_t kCsmSettingsOffset = setup_byte::kLaunchCsm;
struct CsmSettings {
  static constexpr uint8_t kAutomatic = 0;

  uint8_t choice;  // Or a CsmState.
  CsmState state;
  std::array<uint8_t, 4> others;
  std::array<uint8_t, 5> device_policies;  // Boot options first, then network cards.
};
static_assert(kCsmSettingsOffset + offsetof(CsmSettings, state) == setup_byte::kCsmState);
static_assert(kCsmSettingsOffset + offsetof(CsmSettings, device_policies) + 1 == setup_byte::kNetworkDevices);

// Both kinds of boot option, and the legacy driver of every kind of card.
constexpr std::array<uint8_t, 5> kAutomaticDevicePolicies{0, 5, 5, 2, 5};

struct CsmAdjustment {
  CsmState stored_csm_state = CsmState::kEnabled;
  bool force_csm_enable_present = false;
  uefi::Event before_save;
};

CsmAdjustment& Adjustment() { return StateOf<Lifetime::kBoot, CsmAdjustment>(); }

void WorkOutState(CsmSettings& settings, bool secure_boot) {
  if (settings.choice != CsmSettings::kAutomatic) {
    settings.state = CsmState{settings.choice};
    return;
  }
  settings.state = secure_boot && !Adjustment().force_csm_enable_present ? CsmState::kDisabled : CsmState::kEnabled;
  settings.device_policies = kAutomaticDevicePolicies;
}

void EFIAPI AdjustCsmSettingsBeforeSave(uefi::EventHandle, void*) {
  Adjustment().before_save.Close();
  const MutableByteSpan setup = FindCachedVariable(kSetupName, kSetupGuid);
  Result<CsmSettings> settings = ReadAt<CsmSettings>(setup, kCsmSettingsOffset);
  const Result<uint8_t> secure_boot = ReadAt<uint8_t>(FindCachedVariable(u"SecureBootSetup", kSecureBootSetupGuid), 0);
  if (!settings || !secure_boot) return;

  WorkOutState(*settings, *secure_boot == 1);
  Discard(WriteAt(setup, kCsmSettingsOffset, *settings));
  // The default orders were made without the legacy devices.
  if (Adjustment().stored_csm_state == CsmState::kDisabled && settings->state == CsmState::kEnabled) {
    Discard(uefi::DeleteVariable(u"DefaultBootOrder", engine::kDefaultBootOrderGuid));
    Discard(uefi::DeleteVariable(u"DefaultLegacyDevOrder", engine::kDefaultLegacyDevOrderGuid));
  }
}

}  // namespace

Result<CsmState> ReadStoredCsmState() {
  const Bytes setup = TRY(uefi::GetVariableAlloc(kSetupName, kSetupGuid));
  return ReadAt<CsmState>(setup, kCsmSettingsOffset + offsetof(CsmSettings, state));
}

Status PrepareCsmSettings() {
  CsmAdjustment& adjustment = Adjustment();
  Discard(uefi::DeleteVariable(u"VgaNotFoundFlag", kSetupGuid));
  adjustment.stored_csm_state = ReadStoredCsmState().value_or(CsmState::kEnabled);
  adjustment.force_csm_enable_present = uefi::GetVariableAs<uint8_t>(u"ForceCsmEnable", kSetupGuid).ok();
  adjustment.before_save = TRY(uefi::Event::OnProtocol(kBeforeSaveEvent, AdjustCsmSettingsBeforeSave));
  return Status::kSuccess;
}

}  // namespace boot
