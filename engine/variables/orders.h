// "BootOrder", "DriverOrder" and "LegacyDevOrder" as the cache holds them: what is disabled reads as a placeholder, and
// the placeholders stay at the end of their list.
#pragma once

#include <vector>

#include "engine/variables/indices.h"
#include "platform/base/bytes.h"

namespace engine {

// Turns the stored form of any variable into the cached one.
void MarkDisabledEntries(VariableIndex index, Bytes& value);

// These put `entry` at the byte `offset` of a cached order, and rearrange its list so that nothing appears twice.
Status UpdateBootOrderEntry(Bytes& order, size_t offset, uint16_t entry);
Status UpdateDriverOrderEntry(Bytes& order, size_t offset, uint16_t entry);
Status UpdateLegacyDevOrderEntry(Bytes& order, size_t offset, uint16_t entry);

// The groups of `defaults`, arranged like those of the stored "LegacyDevOrder". Empty when the two do not go together.
Bytes MatchDefaultLegacyDevOrder(ByteSpan defaults);

}  // namespace engine
