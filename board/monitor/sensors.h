// A model of the sensors. The processor makes heat by its clock and voltage, the fans carry it off, and the fans in
// turn follow its temperature; all of them take a while to settle.
#pragma once

#include "platform/base/status.h"

namespace board {

Status PublishSensors();

}  // namespace board
