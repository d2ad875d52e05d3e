// Matches the groups of "LegacyDevOrder" with the legacy boot options.
#pragma once

namespace boot {

// Leaves one group for each legacy option, in boot order and with its disabled devices last, and fills the options'
// device lists. A legacy option that finds no group leaves "BootOrder". A malformed variable changes nothing.
void RebuildLegacyDevOrder();

}  // namespace boot
