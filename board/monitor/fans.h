// A model of the fan controller and of the three fans that are plugged into it. Each channel starts with the saved
// curve, and follows its registers once setup has programmed them.
#pragma once

#include "platform/uefi/fan_profile.h"

namespace board {

Status PublishFanController();

// The speed at which the fan settles at this temperature of the processor.
int32_t SettledRpm(uefi::FanId fan, int32_t degrees);

}  // namespace board
