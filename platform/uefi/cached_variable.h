// The running setup's own copies of its variables. What is written to them is saved with the other settings.
#pragma once

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

namespace uefi {

// Empty before setup has been entered, and for a variable that is not cached or is shorter than `size`. The bytes stay
// where they are only until setup next loads its values.
MutableByteSpan CachedVariable(const char16_t* name, const Guid& guid, size_t size);

// The same for a record of single bytes that names its variable; null for none.
template <Plain Record>
  requires(alignof(Record) == 1)
Record* CachedRecord() {
  return reinterpret_cast<Record*>(CachedVariable(Record::kName, Record::kGuid, sizeof(Record)).data());
}

}  // namespace uefi
