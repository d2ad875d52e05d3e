// A model of the voltage regulators: each delivers what the settings said when the machine was started.
#pragma once

#include <cstdint>

#include "platform/base/status.h"

namespace board {

Status PublishSupplies();

uint32_t CoreMillivolts();

}  // namespace board
