// The fans' curves: built from the cached setup variables, published to other drivers, and written back when the user
// applies one.
#pragma once

#include <span>

#include "platform/uefi/fan_profile.h"

namespace frontend {

// Each build installs one more instance of FanProfileProtocol.
void BuildFanProfiles();

// In the order of the fans' ids. Empty until they are built, which takes the fan variables.
std::span<const uefi::FanCurveProfile> PublishedFanProfiles();

// Spaces the temperatures of a manual curve out between `minimum` and the highest that the controller takes.
void LimitCurveTemperatures(uefi::FanCurve& curve, int32_t minimum);

// From degrees and duties to the pixels of a graph of that size, which has full duty at the top.
uefi::FanCurve ScaleFanCurvePoints(const uefi::FanCurve& curve, int width, int height);
uefi::FanCurveProfile ScaleFanProfile(uefi::FanCurveProfile profile, int width, int height);

// Switches the fan's header, and publishes the fan's curves for that kind of control.
void SwitchFanType(uefi::FanId fan, uefi::FanType type);

// Changes the cached settings and programs the controller. `points` and `stops` count in manual mode only.
void ApplyFanSettings(uefi::FanId fan, uefi::FanMode mode, const uefi::FanCurve& points, uefi::FanType type,
                      bool stops);

}  // namespace frontend
