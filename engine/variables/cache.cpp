#include "engine/variables/cache.h"

#include <algorithm>
#include <utility>

#include "engine/boot_manager.h"
#include "engine/database/database.h"
#include "engine/hii/languages.h"
#include "engine/setup_flags.h"
#include "engine/startup/hooks.h"
#include "engine/variables/orders.h"
#include "platform/base/lifetime.h"

namespace engine {
namespace {

// The values that the boot reads are loaded at the driver's entry; leaving setup drops those that were not saved.
struct Caches {
  CacheArray current;
  CacheArray snapshot;
  bool snapshot_unused = false;  // Read for the next load of the cache.
  CacheArray standard_defaults;
  CacheArray manufacturing_defaults;
};

Caches& AllCaches() { return StateOf<Lifetime::kBoot, Caches>(); }

// Far above what any store can hold; it keeps a wild offset from taking all memory.
constexpr size_t kMaxValueSize = 16 << 20;

enum class Access { kRead, kWrite };

// The entry that a slice lies in, loaded for a read and long enough for a write.
Result<Bytes*> AccessCacheSlice(Access access, CacheArray& cache, VariableIndex index, size_t offset, size_t size) {
  const VariableRecord* record = GetVariableRecord(index);
  if (record == nullptr || size == 0) return Status::kInvalidParameter;
  if (access == Access::kWrite) {
    if (offset > kMaxValueSize || size > kMaxValueSize - offset) return Status::kInvalidParameter;
    Bytes& entry = CacheEntry(cache, index);
    entry.resize(std::max({entry.size(), offset + size, MinimumCachedSize(*record)}));
    return &entry;
  }
  if (CacheEntry(cache, index).empty()) ReloadCacheEntry(cache, index);
  Bytes& entry = CacheEntry(cache, index);
  // What lives only in memory has no store that could be missing: it starts as zeros.
  if (entry.empty() && !record->memory_only) return Status::kInvalidParameter;
  return &entry;
}

void ConvertSliceForRead(VariableIndex index, MutableByteSpan data) {
  if (index != kLanguageVariable) return;
  const Bytes stored = CopyCachedVariable(index);
  const std::string_view text = AsciiView(stored);
  const auto& languages = LanguageList();
  const auto language = std::ranges::find(languages, text.substr(0, text.find('\0')), &Language::code);
  if (language == languages.end()) return;
  std::ranges::fill(data, std::byte{0});
  CopyInto(data, BytesOf(static_cast<uint16_t>(language - languages.begin())));
}

// The whole value that a converted variable has once `entry` is chosen at `offset`.
Result<Bytes> ConvertSliceForWrite(VariableIndex index, size_t offset, uint16_t entry) {
  if (index == kLanguageVariable) {
    if (entry >= LanguageList().size()) return Status::kInvalidParameter;
    const std::string& code = LanguageList()[entry].code;
    return Copy(BytesAt(code.c_str(), code.size() + 1));
  }
  const auto update = index == kBootOrderVariable     ? UpdateBootOrderEntry
                      : index == kDriverOrderVariable ? UpdateDriverOrderEntry
                                                      : UpdateLegacyDevOrderEntry;
  Bytes order = CopyCachedVariable(index);
  TRY(update(order, offset, entry));
  return order;
}

Status EnsureVariableCache() { return AllCaches().current.empty() ? LoadVariableCache() : Status::kSuccess; }

}  // namespace

CacheArray& VariableCache() { return AllCaches().current; }
CacheArray& StandardDefaults() { return AllCaches().standard_defaults; }
CacheArray& ManufacturingDefaults() { return AllCaches().manufacturing_defaults; }

Bytes& CacheEntry(CacheArray& cache, VariableIndex index) {
  CHECK(index < VariableList().size());
  if (index >= cache.size()) cache.resize(VariableList().size());
  return cache[index];
}

void TrimCachesToVariableList() {
  Caches& caches = AllCaches();
  for (CacheArray* cache :
       {&caches.current, &caches.snapshot, &caches.standard_defaults, &caches.manufacturing_defaults}) {
    cache->resize(std::min(cache->size(), VariableList().size()));
  }
}

Status LoadVariableCache(const CacheArray* source) {
  if (!AllCaches().current.empty() && !std::exchange(AllCaches().snapshot_unused, false)) FreeVariableSnapshot();
  if (VariableList().empty()) return Status::kNotFound;
  CacheArray cache = TakeVariableSnapshot();
  for (VariableIndex index = 0; index < cache.size(); ++index) {
    if (cache[index].empty() && source != nullptr && index < source->size()) cache[index] = (*source)[index];
    MarkDisabledEntries(index, cache[index]);
  }
  AllCaches().current = std::move(cache);
  return Status::kSuccess;
}

void FreeVariableCache() { AllCaches().current = {}; }

CacheArray TakeVariableSnapshot() {
  if (AllCaches().snapshot.size() != VariableList().size() || !AttachedBootManager().IsPastSetupEntry()) {
    ReadVariableSnapshot();
    AllCaches().snapshot_unused = false;
  }
  // The count describes the database, not a setting: going back to earlier values must leave it as it is.
  if (const Bytes count = CopyCachedVariable(kDynamicPageCountVariable); count.size() >= sizeof(uint16_t)) {
    CopyInto(AllCaches().snapshot[kDynamicPageCountVariable], ByteSpan(count).first(sizeof(uint16_t)));
  }
  return AllCaches().snapshot;
}

CacheArray ReadVariableSnapshot() {
  CacheArray snapshot;
  for (const VariableRecord& record : VariableList()) snapshot.push_back(GetVariableByIndex(record.index));
  AllCaches().snapshot = snapshot;
  AllCaches().snapshot_unused = true;
  return snapshot;
}

void FreeVariableSnapshot() {
  AllCaches().snapshot = {};
  AllCaches().snapshot_unused = false;
}

void RefreshVariableCacheEntry(VariableIndex index) {
  if (IsOk(EnsureVariableCache())) ReloadCacheEntry(AllCaches().current, index);
}

void ReloadCacheEntry(CacheArray& cache, VariableIndex index) {
  Bytes value = GetVariableByIndex(index);
  if (value.empty()) return;
  // An order read again must read as the one that was loaded, or a save would enable what it names.
  MarkDisabledEntries(index, value);
  CacheEntry(cache, index) = std::move(value);
}

Bytes CopyCachedVariable(VariableIndex index) {
  return index < AllCaches().current.size() ? AllCaches().current[index] : Bytes();
}

Bytes GetVariableCachedOrNvram(VariableIndex index) {
  Bytes value = CopyCachedVariable(index);
  return value.empty() ? GetVariableByIndex(index) : value;
}

Status ReadCacheSlice(CacheArray& cache, VariableIndex index, size_t offset, MutableByteSpan data) {
  std::ranges::fill(data, std::byte{0});
  const ByteSpan entry = *TRY(AccessCacheSlice(Access::kRead, cache, index, offset, data.size()));
  if (offset < entry.size()) CopyInto(data, entry.subspan(offset));
  return Status::kSuccess;
}

Status WriteCacheSlice(CacheArray& cache, VariableIndex index, size_t offset, ByteSpan data) {
  const MutableByteSpan entry = *TRY(AccessCacheSlice(Access::kWrite, cache, index, offset, data.size()));
  CopyInto(entry.subspan(offset), data);
  return Status::kSuccess;
}

Status GetVariableSlice(VariableIndex index, size_t offset, MutableByteSpan data, ValueSource source) {
  const bool from_defaults = source == ValueSource::kStandardDefaults || AllCaches().current.empty();
  TRY(ReadCacheSlice(from_defaults ? AllCaches().standard_defaults : AllCaches().current, index, offset, data));
  ConvertSliceForRead(index, data);
  return Status::kSuccess;
}

Status SetVariableSlice(VariableIndex index, size_t offset, ByteSpan data) {
  Status status = SetVariableSliceQuiet(index, offset, data);
  if (IsOk(status) && index == kLanguageVariable) status = SetVariableByIndex(index, CopyCachedVariable(index));
  if (!IsScratchVariable(index)) {
    CallHooks(kHookVariableChanged);
    Flags().setup_values_changed = true;
  }
  return status;
}

Status SetVariableSliceQuiet(VariableIndex index, size_t offset, ByteSpan data) {
  TRY(EnsureVariableCache());
  if (GetVariableRecord(index) == nullptr || data.empty()) return Status::kInvalidParameter;
  const bool is_choice = index == kLanguageVariable || (IsConvertedVariable(index) && data.size() == sizeof(uint16_t));
  if (!is_choice) return WriteCacheSlice(AllCaches().current, index, offset, data);

  uint16_t entry = 0;
  CopyInto(MutableBytesOf(entry), data);
  Bytes value = TRY(ConvertSliceForWrite(index, offset, entry));
  CacheEntry(AllCaches().current, index) = std::move(value);
  return Status::kSuccess;
}

}  // namespace engine
