#include "engine/variables/user_defaults.h"

#include <algorithm>

#include "engine/database/database.h"
#include "engine/database/setup_data_format.h"
#include "engine/setup_flags.h"
#include "engine/startup/hooks.h"
#include "engine/variables/cache.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

namespace engine {
namespace {

// The packed copy is a 32-bit count and as many of these, each followed by its data.
struct [[gnu::packed]] UserDefaultsRecord {
  uint32_t index;
  uint16_t size;
  Guid guid;
  std::byte name[stored::kNameField * sizeof(char16_t)];
};
static_assert(sizeof(UserDefaultsRecord) == 102);

TextView StoredName(const VariableRecord& record) { return TextView(record.name).substr(0, stored::kNameField - 1); }

bool BelongsInUserDefaults(const VariableRecord& record) {
  constexpr VariableIndex kLeftOut[] = {kUserDefaultsVariable, kCallbackListVariable,   kDriveSecurityVariable,
                                        kBootOrderVariable,    kLegacyDevOrderVariable, kBootManagerVariable,
                                        kBootNowCountVariable};
  return !record.private_storage && std::ranges::count(kLeftOut, record.index) == 0;
}

// How many bytes at the start of a value are passwords.
size_t SecretSize(VariableIndex index, ByteSpan value) {
  return index == kPasswordVariable ? std::min(value.size(), kPasswordFieldsSize) : 0;
}

// Indices shift when form sets come and go.
const VariableRecord* FindTarget(const UserDefaultsRecord& entry) {
  const Text name = TextFromBytes(entry.name);
  const auto is_named = [&](const VariableRecord& record) {
    return record.guid == entry.guid && StoredName(record) == name && BelongsInUserDefaults(record);
  };
  const VariableRecord* same_index = GetVariableRecord(entry.index);
  if (same_index && is_named(*same_index) && CacheEntry(VariableCache(), entry.index).size() == entry.size) {
    return same_index;
  }
  const auto found = std::ranges::find_if(
      VariableList(), [&](const VariableRecord& record) { return is_named(record) && record.size == entry.size; });
  return found != VariableList().end() ? &*found : nullptr;
}

Status Unpack(ByteSpan packed) {
  ByteReader in(packed);
  for (auto count = TRY(in.Read<uint32_t>()); count > 0; --count) {
    const auto entry = TRY(in.Read<UserDefaultsRecord>());
    const ByteSpan data = TRY(in.Take(entry.size));
    const VariableRecord* target = FindTarget(entry);
    if (target == nullptr) continue;
    const MutableByteSpan value = CacheEntry(VariableCache(), target->index);
    CopyInto(value.subspan(SecretSize(target->index, value)), data.subspan(SecretSize(target->index, data)));
  }
  return Status::kSuccess;
}

}  // namespace

Status SaveUserDefaults() {
  if (GetVariableRecord(kUserDefaultsVariable) == nullptr || VariableCache().empty()) return Status::kNotReady;
  ByteWriter out;
  uint32_t count = 0;
  out.Write(count);
  for (const VariableRecord& record : VariableList()) {
    const ByteSpan value = CacheEntry(VariableCache(), record.index);
    if (!BelongsInUserDefaults(record) || value.size() > UINT16_MAX) continue;
    UserDefaultsRecord entry{record.index, static_cast<uint16_t>(value.size()), record.guid, {}};
    CopyInto(entry.name, TextBytes(StoredName(record)));
    const size_t secret = SecretSize(record.index, value);
    out.Write(entry).AppendZeros(secret).Append(value.subspan(secret));
    ++count;
  }
  out.Patch(0, count);
  CacheEntry(VariableCache(), kUserDefaultsVariable) = Copy(out.bytes());
  return SetVariableByIndex(kUserDefaultsVariable, out.bytes());
}

void RestoreUserDefaults() {
  const Bytes packed = CopyCachedVariable(kUserDefaultsVariable);
  if (packed.empty()) return;
  // A copy that is cut short still gives the entries before the cut.
  Discard(Unpack(packed));
  CallHooks(kHookUserDefaultsRestored);
  Flags().reset_requested = true;
}

}  // namespace engine
