#include "boot/hooks/secure_boot_state.h"

#include <algorithm>

#include "boot/hooks/board_variables.h"
#include "boot/hooks/signature_lists.h"
#include "build_settings.h"
#include "engine/hii/config_strings.h"
#include "engine/setup_flags.h"
#include "engine/variables/cache.h"
#include "platform/base/format.h"
#include "platform/base/hardware.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/platform_hooks.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/variable.h"

namespace boot {
namespace {

using uefi::kGlobalVariableGuid;

enum class KeyState : uint8_t { kAbsent, kPresent, kDefault, kDefaultAndMore, kKnownCertificate };

struct KeyDatabase {
  TextView name;
  Guid guid;
};

constexpr Guid kImageSecurityGuid = "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid;
constexpr std::array<KeyDatabase, 6> kKeyDatabases{{{u"dbx", kImageSecurityGuid},
                                                    {u"dbt", kImageSecurityGuid},
                                                    {u"dbr", kImageSecurityGuid},
                                                    {u"db", kImageSecurityGuid},
                                                    {u"KEK", kGlobalVariableGuid},
                                                    {u"PK", kGlobalVariableGuid}}};
using KeyStates = std::array<KeyState, kKeyDatabases.size()>;

constexpr char16_t kKeyStatesName[] = u"SecureVarPresent";
constexpr const char16_t* kModeVariables[] = {u"SetupMode", u"SecureBoot", u"VendorKeys", u"AuditMode",
                                              u"DeployedMode"};

bool IsKnownCertificate(ByteSpan certificate) {
  constexpr size_t kSha256DigestSize = 32;
  auto* service = uefi::LocateProtocol<uefi::CertificateHashProtocol>();
  const void* data = certificate.data();
  const size_t size = certificate.size();
  std::array<uint8_t, kSha256DigestSize> digest{};
  if (!service || IsError(service->Hash(service, &service->kSha256, 1, &data, &size, digest.data()))) return false;

  Text digits;
  for (const uint8_t each : digest) digits += Format(u"%02x", each);
  return std::ranges::any_of(build::kKnownCertificateDigests,
                             [&](std::string_view known) { return EqualIgnoringCase(Narrow(digits), known); });
}

bool HasKnownCertificate(std::span<const SignatureList> lists) {
  constexpr size_t kSmallestList = 76;
  for (const SignatureList& list : lists) {
    if (list.size < kSmallestList) break;
    const bool holds_certificates = list.type == kRsa2048Signature || list.type == kX509Signature;
    if (holds_certificates && IsKnownCertificate(list.first_signature)) return true;
  }
  return false;
}

Result<KeyState> RateKeyDatabase(const KeyDatabase& database) {
  const Result<Bytes> value = uefi::GetVariableAlloc(database.name, database.guid);
  if (!value) return KeyState::kAbsent;
  const std::vector<SignatureList> lists = TRY(ParseSignatureLists(*value));
  if (HasKnownCertificate(lists)) return KeyState::kKnownCertificate;

  const Result<Bytes> defaults = uefi::GetVariableAlloc(Text(database.name) + u"Default", kGlobalVariableGuid);
  const auto begins_defaults = [&](const SignatureList& list) {
    const Result<ByteSpan> part = Slice(*value, list.offset, defaults->size());
    return part && Equal(*part, *defaults);
  };
  if (!defaults || std::ranges::none_of(lists, begins_defaults)) return KeyState::kPresent;
  return value->size() == defaults->size() ? KeyState::kDefault : KeyState::kDefaultAndMore;
}

Status PublishSecureBootState(const KeyStates& states) {
  // BrowserCallback serves nobody otherwise.
  const ScopedValue loading(engine::Flags().loading_defaults, true);
  const Status status = engine::SetBrowserData(BytesOf(states), kSecureBootSetupGuid, kKeyStatesName);
  for (const char16_t* name : kModeVariables) {
    const uint8_t mode = uefi::GetVariableAs<uint8_t>(name, kGlobalVariableGuid).value_or(0);
    Discard(engine::SetBrowserData(BytesOf(mode), kGlobalVariableGuid, name));
  }
  return status;
}

// The bytes of "Setup" that the TPM's form reads.
constexpr size_t kTpmEnabledOffset = setup_byte::kSecurityDeviceSupport;
constexpr size_t kNoTpmOffset = setup_byte::kSecurityDeviceMissing;
constexpr size_t kSupportedBanksOffset = 28;
constexpr size_t kActiveBanksOffset = 33;
constexpr size_t kPcrBankCount = 5;

struct TpmFact {
  size_t setup_offset;
  size_t record_offset;
};
constexpr TpmFact kTpmFacts[] = {{20, 19}, {17, 3},  {9, 4},   {16, 8},  {10, 9}, {11, 10},
                                 {12, 11}, {14, 12}, {15, 13}, {19, 14}, {25, 23}};

bool IsTpmEnabledButMissing() {
  constexpr uint64_t kTpmAccessRegister = 0xFED4'0000;
  constexpr uint8_t kNoDevice = 0xFF;
  return ReadAt<uint8_t>(FindCachedVariable(kSetupName, kSetupGuid), kTpmEnabledOffset).value_or(0) != 0 &&
         GetHardware().ReadRegister8(kTpmAccessRegister) == kNoDevice;
}

// Each bank's byte has the bank's own bit.
std::array<uint8_t, kPcrBankCount> SplitPcrBanks(uint32_t banks) {
  std::array<uint8_t, kPcrBankCount> bytes{};
  for (size_t bank = 0; bank < bytes.size(); ++bank) bytes[bank] = banks & 1u << bank;
  return bytes;
}

}  // namespace

Status UpdateSecureBootState() {
  KeyStates states{};
  for (size_t i = 0; i < states.size(); ++i) states[i] = TRY(RateKeyDatabase(kKeyDatabases[i]));
  Discard(uefi::SetVariable(kKeyStatesName, kSecureBootSetupGuid, uefi::kVolatilePrivate, BytesOf(states)));
  return PublishSecureBootState(states);
}

Status UpdateTpmSetupState() {
  constexpr Guid kPcrBitmapGuid = "70FFF0FF-A543-45B9-8BE3-1BDB90412080"_guid;
  const auto* tpm = uefi::LocateProtocol<uefi::TpmInfoRecord>();
  if (!tpm) return Status::kNotFound;

  const Bytes pcr_bitmap = uefi::GetVariableAlloc(u"PCRBitmap", kPcrBitmapGuid).value_or({});
  const auto supported_banks = SplitPcrBanks(ReadAt<uint32_t>(pcr_bitmap, 0).value_or(0));
  auto active_banks = SplitPcrBanks(tpm->active_pcr_banks);
  active_banks.back() = active_banks.back() != 0;  // The form has this one as a checkbox.

  using engine::kSetupVariable;
  for (const auto [setup_offset, record_offset] : kTpmFacts) {
    TRY(engine::SetVariableValue(kSetupVariable, setup_offset, tpm->facts[record_offset]));
  }
  TRY(engine::SetVariableValue(kSetupVariable, kNoTpmOffset, IsTpmEnabledButMissing()));
  TRY(engine::SetVariableValue(kSetupVariable, kSupportedBanksOffset, supported_banks));
  return engine::SetVariableValue(kSetupVariable, kActiveBanksOffset, active_banks);
}

}  // namespace boot
