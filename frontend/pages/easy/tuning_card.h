// The dashboard's chooser of the tuning preset.
#pragma once

#include "frontend/monitor/tuning_preset.h"
#include "frontend/tree/page_items.h"

namespace frontend {

PageItemDesc TuningCard();

// Takes the preset from the settings, dropping one that was chosen but not applied.
void ReadPresetState();
// The one on show.
TuningPreset ChosenPreset();

}  // namespace frontend
