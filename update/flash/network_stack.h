// The switch that turns the firmware's own network stack on for the internet update. It takes effect at the next
// start, which opens the flash utility again by itself.
#pragma once

namespace update {

// True when the firmware's network stack is on. Otherwise asks, switches it on and restarts; false when refused or
// when the switch cannot be made.
bool EnsureNetworkStack();

}  // namespace update
