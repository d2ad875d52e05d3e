#include "boot/options/hot_key_options.h"

#include <vector>

#include "boot/options/load_option.h"
#include "engine/uefi/key_map.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/variable.h"

namespace boot {
namespace {

// The Key#### options, read as the POST screen starts and again with the boot options.
struct HotKeyOptions {
  std::vector<HotKeyBootOption> options;
};
std::vector<HotKeyBootOption>& Options() { return StateOf<Lifetime::kBoot, HotKeyOptions>().options; }

void AnnounceHotKeySupport() {
  constexpr TextView kName = u"BootOptionSupport";
  constexpr uint32_t kSupportsKeys = 0x1;
  // How many keys a Key#### may hold. Without a count the OS would take it that key options hold none.
  constexpr uint32_t kKeyCount = 0x300;
  constexpr uint32_t kOneKey = 0x100;
  uint32_t attributes = 0;
  const Result<Bytes> stored = uefi::GetVariableAlloc(kName, uefi::kGlobalVariableGuid, &attributes);
  uint32_t support = ReadAt<uint32_t>(stored.value_or({}), 0).value_or(0) | kSupportsKeys;
  if ((support & kKeyCount) == 0) support |= kOneKey;
  Discard(uefi::SetVariable(kName, uefi::kGlobalVariableGuid, stored ? attributes : uefi::kVolatilePublic,
                            BytesOf(support)));
}

Result<HotKeyBootOption> ReadHotKey(TextView name) {
  const HotKeyBootOption key = TRY(ParseKeyOption(TRY(uefi::GetVariableAlloc(name, uefi::kGlobalVariableGuid))));
  const Bytes option =
      TRY(uefi::GetVariableAlloc(BootOptionVariableName(key.option_number), uefi::kGlobalVariableGuid));
  uint32_t crc = 0;
  TRY(uefi::Boot().CalculateCrc32(option.data(), option.size(), &crc));
  if (crc == 0 || crc != key.option_crc) return Status::kCrcError;
  return key;
}

}  // namespace

void LoadHotKeyBootOptions() {
  ClearHotKeyBootOptions();
  AnnounceHotKeySupport();
  for (const auto& [name, guid] : uefi::ListVariables()) {
    if (guid == uefi::kGlobalVariableGuid && ParseOptionName(name, u"Key")) AddHotKeyBootOption(name);
  }
}

void ClearHotKeyBootOptions() { Options().clear(); }

void AddHotKeyBootOption(TextView variable_name) {
  if (const auto key = ReadHotKey(variable_name)) Options().push_back(*key);
}

std::optional<uint16_t> FindHotKeyBootOption(const uefi::KeyRecord& key) {
  for (const HotKeyBootOption& option : Options()) {
    if (engine::MatchKey(key, option.key, option.shift_state)) return option.option_number;
  }
  return std::nullopt;
}

}  // namespace boot
