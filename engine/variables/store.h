// The stores behind the variable cache. Plain variables are UEFI variables; the others live in their driver's own
// storage and are reached through its configuration strings.
#pragma once

#include "engine/database/records.h"

namespace engine {

bool IsPlainVariable(const VariableRecord& record);
// A shorter value is padded with zeros to this size: the declared one, except where the real size has a meaning.
size_t MinimumCachedSize(const VariableRecord& record);
// The stored value; empty when there is none.
Bytes GetVariableByIndex(VariableIndex index);
// Writes the store and reloads the cache entry from it.
Status SetVariableByIndex(VariableIndex index, ByteSpan value);
// Writes the store alone.
Status WriteVariableToStore(const VariableRecord& record, ByteSpan value);

}  // namespace engine
