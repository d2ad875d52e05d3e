// Programs a fan's channel of the controller from one of its curves.
#pragma once

#include "platform/uefi/fan_profile.h"

namespace frontend {

// Does nothing on a board without the controller.
void ProgramFanChannel(const uefi::FanCurveProfile& profile, uefi::FanMode mode, bool stops);

// Puts a chassis fan's header under PWM or DC control.
void SwitchFanHeader(uefi::FanId fan, uefi::FanType type);

}  // namespace frontend
