#include "engine/variables/store.h"

#include "engine/database/database.h"
#include "engine/hii/config_strings.h"
#include "engine/variables/cache.h"
#include "platform/uefi/variable.h"

namespace engine {

namespace {

// The passwords are kept out of the operating system's reach. A record that the system can read, or that outlives a
// power cut in another way, was not written here: whoever planted it must not choose the passwords.
constexpr uint32_t kPasswordAttributes = uefi::kPersistentPrivate;

bool IsPasswordRecord(const VariableRecord& record) { return record.index == kPasswordVariable; }

}  // namespace

bool IsPlainVariable(const VariableRecord& record) { return record.efi_store || IsPlainByPosition(record.index); }

size_t MinimumCachedSize(const VariableRecord& record) {
  const bool size_matters = (record.index >= kLanguageVariable && record.index <= kLegacyDevOrderVariable) ||
                            record.index == kDriverOrderVariable;
  return size_matters ? 0 : record.size;
}

Bytes GetVariableByIndex(VariableIndex index) {
  VariableRecord* record = GetVariableRecord(index);
  if (record == nullptr || record->private_storage) return {};
  if (record->memory_only) return CopyCachedVariable(index);
  if (!IsPlainVariable(*record)) return ReadVariableThroughConfig(*record, 0, record->size).value_or({});

  uint32_t attributes = 0;
  Bytes value = uefi::GetVariableAlloc(record->name, record->guid, &attributes).value_or({});
  if (value.empty()) return value;
  if (IsPasswordRecord(*record)) return attributes == kPasswordAttributes ? value : Bytes();
  record->attributes = attributes;
  value.resize(std::max(value.size(), MinimumCachedSize(*record)));
  return value;
}

Status SetVariableByIndex(VariableIndex index, ByteSpan value) {
  const VariableRecord* record = GetVariableRecord(index);
  if (record == nullptr || value.empty()) return Status::kInvalidParameter;
  TRY(WriteVariableToStore(*record, value));
  RefreshVariableCacheEntry(index);
  return Status::kSuccess;
}

Status WriteVariableToStore(const VariableRecord& record, ByteSpan value) {
  if (record.never_written) return Status::kSuccess;
  if (!IsPlainVariable(record)) return WriteVariableThroughConfig(record, value);
  if (!IsPasswordRecord(record)) return uefi::SetVariable(record.name, record.guid, record.attributes, value);

  uint32_t attributes = 0;
  if (uefi::GetVariableAlloc(record.name, record.guid, &attributes) && attributes != kPasswordAttributes) {
    TRY(uefi::DeleteVariable(record.name, record.guid));
  }
  return uefi::SetVariable(record.name, record.guid, kPasswordAttributes, value);
}

}  // namespace engine
