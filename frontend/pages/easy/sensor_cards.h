// The dashboard's live cards: temperatures, the core voltage, the fans, and the curve of the processor's fan.
#pragma once

#include "frontend/tree/page_items.h"

namespace frontend {

PageItemDesc TemperatureCard();
PageItemDesc ReadingsCard();
PageItemDesc FansCard();
PageItemDesc FanCurveCard();

// Takes every reading at once, for when the page comes up. From then on they are taken in turn, one a second.
void ReadAllSensors();
// Turning fans are animated only if `animate` is set.
void RefreshFanSpinners(bool animate);
// For when the published fan profiles have changed. Nothing happens before the dashboard was first shown.
void RefreshFanCurvePreview();

}  // namespace frontend
