// Keeps the dashboard's tuning preset in step with the two tuning settings that it stands for. All of it works on the
// cached variables, and does nothing without them.
#pragma once

#include <cstdint>

#include "platform/base/result.h"

namespace frontend {

enum class TuningPreset : uint8_t { kPowerSaving, kNormal, kOptimal, kCustomized };
inline constexpr uint8_t kTuningPresetCount = 4;

// The stored value, which may lie beyond the last preset.
Result<TuningPreset> GetTuningPresetState();

// A preset other than the present one changes the settings, and asks for a reset when setup is left.
void ApplyTuningPreset(TuningPreset preset);

// Turns the preset into kCustomized if its settings were changed elsewhere. For whenever the dashboard is built or
// shown, and before a save.
void SyncTuningPreset();

// Accepts the settings as they are now. For after the defaults were loaded.
void RememberTuningState();

bool PageAnimationsOn();

}  // namespace frontend
