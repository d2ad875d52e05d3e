// The variable cache: setup works on copies of the setup variables, and only a save writes them back.
#pragma once

#include <vector>

#include "engine/database/records.h"
#include "engine/variables/store.h"

namespace engine {

// One value per variable index. An empty value has not been loaded; an empty array has not been built.
using CacheArray = std::vector<Bytes>;

CacheArray& VariableCache();
CacheArray& StandardDefaults();
CacheArray& ManufacturingDefaults();
// The value of a variable of the list, for direct access; the array grows with the list as needed.
Bytes& CacheEntry(CacheArray& cache, VariableIndex index);
// Drops the values of variables that the list no longer has.
void TrimCachesToVariableList();

// ---- Whole entries ----

// Reads every variable anew. Those without a stored value take theirs from `source`.
Status LoadVariableCache(const CacheArray* source = nullptr);
void FreeVariableCache();
// The values as they were read from the stores. They are read again as long as setup has not begun.
CacheArray TakeVariableSnapshot();
// Reads every variable anew and keeps the values as the snapshot, which the next LoadVariableCache takes instead of
// reading them again: a read through a driver's configuration strings takes milliseconds, and the defaults and the
// cache of one entry need the same values.
CacheArray ReadVariableSnapshot();
void FreeVariableSnapshot();

void RefreshVariableCacheEntry(VariableIndex index);
// Leaves the entry alone when the store has no value.
void ReloadCacheEntry(CacheArray& cache, VariableIndex index);
Bytes CopyCachedVariable(VariableIndex index);
Bytes GetVariableCachedOrNvram(VariableIndex index);

// ---- Slices ----

// Raw access to any array. What lies past the end reads as zeros; writing there makes the value grow.
Status ReadCacheSlice(CacheArray& cache, VariableIndex index, size_t offset, MutableByteSpan data);
Status WriteCacheSlice(CacheArray& cache, VariableIndex index, size_t offset, ByteSpan data);

// These see the language as its position in the language list. A 16-bit write to an order puts that option at that
// position and rearranges the rest.
enum class ValueSource { kCurrent, kStandardDefaults };
Status GetVariableSlice(VariableIndex index, size_t offset, MutableByteSpan data,
                        ValueSource source = ValueSource::kCurrent);
// A change by the user: the language is stored at once, and a changed setting is noted and announced.
Status SetVariableSlice(VariableIndex index, size_t offset, ByteSpan data);
Status SetVariableSliceQuiet(VariableIndex index, size_t offset, ByteSpan data);

template <class T>
Result<T> GetVariableValue(VariableIndex index, size_t offset = 0) {
  T value{};
  TRY(GetVariableSlice(index, offset, MutableBytesOf(value)));
  return value;
}

template <class T>
Status SetVariableValue(VariableIndex index, size_t offset, const T& value) {
  return SetVariableSlice(index, offset, BytesOf(value));
}

}  // namespace engine
