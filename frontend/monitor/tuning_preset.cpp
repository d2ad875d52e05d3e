#include "frontend/monitor/tuning_preset.h"

#include <array>
#include <optional>

#include "engine/setup_flags.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/board_setup.h"
#include "platform/uefi/cached_variable.h"
#include "platform/uefi/fan_settings.h"

namespace frontend {
namespace {

// Of both variables, only the fields that are needed here.
struct SetupValues {
  static constexpr const char16_t* kName = u"Setup";
  static constexpr Guid kGuid = uefi::board_setup::kSetupGuid;

  uint8_t others[uefi::board_setup::setup_byte::kTuningPreset];
  TuningPreset preset;
  uint8_t animations_off;
};
static_assert(offsetof(SetupValues, animations_off) == uefi::board_setup::setup_byte::kAnimationsOff);

struct TuningValues {
  static constexpr const char16_t* kName = u"VARSTORE_OCMR_SETTINGS_NAME";
  static constexpr Guid kGuid = "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid;

  uint8_t others_0_to_8[9];
  uint8_t performance_boost;
  uint8_t others_10_to_13[4];
  uint8_t power_saving;
};

struct PresetSettings {
  uint8_t power_saving, performance_boost;

  bool operator==(const PresetSettings&) const = default;
};

// kCustomized has none of its own.
constexpr std::array<PresetSettings, 3> kSettingsOfPreset{{{1, 0}, {0, 0}, {0, 1}}};

// The settings as they were when the state was last taken. A run of setup starts from the values that it loads, so
// what the last run remembered counts no more.
struct Remembered {
  std::optional<PresetSettings> settings;
};

std::optional<PresetSettings>& RememberedSettings() { return StateOf<Lifetime::kRun, Remembered>().settings; }

std::optional<PresetSettings> CurrentSettings() {
  const auto* tuning = uefi::CachedRecord<TuningValues>();
  if (tuning == nullptr) return std::nullopt;
  return PresetSettings{tuning->power_saving, tuning->performance_boost};
}

void ApplyPresetToOcmr(TuningPreset preset) {
  auto* tuning = uefi::CachedRecord<TuningValues>();
  if (tuning == nullptr || preset >= TuningPreset::kCustomized) return;
  const PresetSettings settings = kSettingsOfPreset[static_cast<size_t>(preset)];
  RememberedSettings() = settings;
  tuning->power_saving = settings.power_saving;
  tuning->performance_boost = settings.performance_boost;
}

}  // namespace

Result<TuningPreset> GetTuningPresetState() {
  const auto* setup = uefi::CachedRecord<SetupValues>();
  if (setup == nullptr) return Status::kNotFound;
  return setup->preset;
}

void ApplyTuningPreset(TuningPreset preset) {
  auto* setup = uefi::CachedRecord<SetupValues>();
  if (setup == nullptr || setup->preset == preset) return;
  setup->preset = preset;
  ApplyPresetToOcmr(preset);
  engine::Flags().reset_requested = true;
}

void SyncTuningPreset() {
  auto* setup = uefi::CachedRecord<SetupValues>();
  const std::optional<PresetSettings> current = CurrentSettings();
  if (setup == nullptr || !current) return;
  std::optional<PresetSettings>& remembered = RememberedSettings();
  if (!remembered) remembered = current;
  if (current != remembered) setup->preset = TuningPreset::kCustomized;
}

void RememberTuningState() {
  if (const auto current = CurrentSettings()) RememberedSettings() = current;
}

bool PageAnimationsOn() {
  const auto* setup = uefi::CachedRecord<SetupValues>();
  // A board without the setting, or with a shorter "Setup", has them.
  return setup == nullptr || setup->animations_off == 0;
}

}  // namespace frontend
