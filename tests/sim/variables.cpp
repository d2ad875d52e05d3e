/*
 * An in-memory variable store with two ways in. Set and Erase change it directly, without limits,
 * hooks or a record, while SetVariable applies the checks of the UEFI service, asks `on_write`,
 * records the write and then goes through Set. The order of `variables_` is the order of
 * enumeration.
 */
#include "tests/sim/variables.h"

#include <algorithm>

namespace sim {
namespace {

constexpr size_t kHeaderSize = 60;

// The name counts with its terminator, two bytes per character: "Ab" with 10 bytes of data takes
// 60 + 6 + 10 = 76.
size_t StoredSize(const Variables::Variable& variable) {
  return kHeaderSize + TerminatedBytes(variable.name).size() + variable.data.size();
}

size_t PersistentSize(const Variables::Variable& variable) {
  return variable.attributes & uefi::kVariableNonVolatile ? StoredSize(variable) : 0;
}

}  // namespace

void Variables::Set(TextView name, const Guid& guid, ByteSpan data, uint32_t attributes) {
  // The copy comes first because `name` and `data` may point into the very variable that Erase
  // removes. Empty data leaves it erased, and a replaced variable moves to the end.
  Variable variable{Text(name), guid, attributes, Copy(data)};
  Erase(variable.name, variable.guid);
  if (!variable.data.empty()) variables_.push_back(std::move(variable));
}

void Variables::Erase(TextView name, const Guid& guid) {
  if (const Variable* const variable = Find(name, guid))
    variables_.erase(variables_.begin() + (variable - variables_.data()));
}

// The pointer leads into the vector and holds only until the next change to it.
const Variables::Variable* Variables::Find(TextView name, const Guid& guid) const {
  for (const Variable& variable : variables_) {
    if (variable.name == name && variable.guid == guid) return &variable;
  }
  return nullptr;
}

std::optional<Bytes> Variables::Get(TextView name, const Guid& guid) const {
  const Variable* const variable = Find(name, guid);
  return variable ? std::optional(variable->data) : std::nullopt;
}

void Variables::RefuseWrites(TextView name, Status status) {
  // The newest rule is asked first and passes what it does not match to the earlier one, captured
  // here by value. An empty name matches every variable.
  on_write = [name = Text(name), status, earlier = on_write](const Variable& variable) {
    if (name.empty() || variable.name == name) return status;
    return earlier ? earlier(variable) : Status::kSuccess;
  };
}

size_t Variables::WritesTo(TextView name) const {
  return std::count_if(writes.begin(), writes.end(), [&](const Variable& write) { return write.name == name; });
}

size_t Variables::UsedSpace() const {
  size_t used = 0;
  for (const Variable& variable : variables_) used += PersistentSize(variable);
  return used;
}

Status Variables::GetVariable(const char16_t* name, const Guid* guid, uint32_t* attributes, size_t* size, void* data) {
  if (!name || !guid || !size) return Status::kInvalidParameter;
  const Variable* const variable = Find(name, *guid);
  if (!variable) return Status::kNotFound;
  if (attributes) *attributes = variable->attributes;
  return Answer(variable->data, size, data);
}

Status Variables::GetNextVariableName(size_t* name_size, char16_t* name, Guid* guid) {
  if (!name_size || !name || !guid) return Status::kInvalidParameter;
  size_t next = 0;
  // An empty name starts the enumeration. Otherwise the search resumes after the named variable,
  // so erasing that one in between makes the next call fail with kInvalidParameter.
  if (*name != u'\0') {
    const Variable* const previous = Find(name, *guid);
    if (!previous) return Status::kInvalidParameter;
    next = previous - variables_.data() + 1;
  }
  if (next == variables_.size()) return Status::kNotFound;
  // If the name does not fit, TRY returns before the GUID is written, so the caller can retry with
  // a larger buffer and the same starting point.
  TRY(Answer(TerminatedBytes(variables_[next].name), name_size, name));
  *guid = variables_[next].guid;
  return Status::kSuccess;
}

Status Variables::SetVariable(const char16_t* name, const Guid* guid, uint32_t attributes, size_t size,
                              const void* data) {
  if (!name || *name == u'\0' || !guid || (size != 0 && !data)) return Status::kInvalidParameter;
  const bool appending = attributes & uefi::kVariableAppendWrite;
  // Zero attributes mean deletion, so any data passed along is ignored. The append flag is a
  // request and is not stored.
  Variable wanted{name, *guid, attributes & ~uefi::kVariableAppendWrite,
                  attributes ? Copy(BytesAt(data, size)) : Bytes()};
  if (attributes != 0 && !(attributes & uefi::kVariableBootServiceAccess)) return Status::kInvalidParameter;
  if (StoredSize(wanted) > largest_variable) return Status::kInvalidParameter;
  // The hook runs before the store is consulted, so for an append it sees only the new piece.
  if (on_write) TRY(on_write(wanted));

  const Variable* const present = Find(name, *guid);
  if (present && attributes != 0 && present->attributes != wanted.attributes) return Status::kInvalidParameter;
  if (!present && wanted.data.empty()) return appending ? Status::kSuccess : Status::kNotFound;
  if (present && appending) wanted.data = Join({present->data, wanted.data});
  // The old version does not count against its replacement: with 900 bytes used, 200 of them by
  // this variable, the others hold 700. Deletions and volatile variables need no space and pass
  // even when the store is full.
  const size_t used_by_others = UsedSpace() - (present ? PersistentSize(*present) : 0);
  const bool needs_space = !wanted.data.empty() && PersistentSize(wanted) > 0;
  if (needs_space && used_by_others + PersistentSize(wanted) > capacity) return Status::kOutOfResources;

  // A write of unchanged data is recorded too, but leaves the variable in its place. For an
  // append, the record holds the joined data.
  writes.push_back(wanted);
  if (!present || present->data != wanted.data) Set(wanted.name, wanted.guid, wanted.data, wanted.attributes);
  return Status::kSuccess;
}

Status Variables::QueryVariableInfo(uint32_t attributes, uint64_t* storage_size, uint64_t* remaining_size,
                                    uint64_t* largest) {
  // Set can fill the store beyond `capacity`, so the used space is capped before the subtraction,
  // which would otherwise wrap around. Remaining space is then 0.
  if (attributes == 0 || !storage_size || !remaining_size || !largest) return Status::kInvalidParameter;
  *storage_size = capacity;
  *remaining_size = capacity - std::min(capacity, UsedSpace());
  *largest = largest_variable - kHeaderSize;
  return Status::kSuccess;
}

}  // namespace sim
