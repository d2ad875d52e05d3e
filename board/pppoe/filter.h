// Carries IP over the PPPoE session that the update client publishes. The platform's network stack knows only Ethernet,
// so this steps in front of each card's transmit and receive operations; while no session is up it passes everything.
#pragma once

#include "platform/base/status.h"

namespace board {

Status StartPppoeFilter();

}  // namespace board
