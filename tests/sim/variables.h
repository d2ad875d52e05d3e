// The simulated variable store.
#pragma once

#include <functional>
#include <optional>

#include "platform/uefi/runtime_services.h"
#include "tests/sim/support.h"

namespace sim {

class Variables {
 public:
  struct Variable {
    Text name;
    Guid guid;
    uint32_t attributes;
    Bytes data;

    bool operator==(const Variable&) const = default;
  };

  // These go behind the product's back: they are neither refused nor noted in `writes`.
  void Set(TextView name, const Guid& guid, ByteSpan data, uint32_t attributes = uefi::kPersistentPublic);
  template <Plain T>
  void SetValue(TextView name, const Guid& guid, const T& value, uint32_t attributes = uefi::kPersistentPublic) {
    Set(name, guid, BytesOf(value), attributes);
  }
  void Erase(TextView name, const Guid& guid);

  const Variable* Find(TextView name, const Guid& guid) const;
  bool Has(TextView name, const Guid& guid) const { return Find(name, guid) != nullptr; }
  std::optional<Bytes> Get(TextView name, const Guid& guid) const;
  // Empty unless the variable has exactly that size.
  template <Plain T>
  std::optional<T> GetValue(TextView name, const Guid& guid) const {
    const Variable* const variable = Find(name, guid);
    if (!variable || variable->data.size() != sizeof(T)) return std::nullopt;
    return Load<T>(variable->data.data());
  }
  const std::vector<Variable>& all() const { return variables_; }

  // Answers `status` to every write of the variables of that name; without a name, to every write.
  void RefuseWrites(TextView name = {}, Status status = Status::kDeviceError);
  void StopRefusing() { on_write = nullptr; }
  size_t WritesTo(TextView name) const;

  std::function<Status(const Variable&)> on_write;  // Asked first; an error refuses the write.
  std::vector<Variable> writes;                     // Those that took effect; a deletion has no data.
  size_t largest_variable = 0x8400;                 // With its name and header, as in the emulator's firmware.
  size_t capacity = 0x4'0000;                       // For the persistent variables together.

  // The runtime services.
  Status GetVariable(const char16_t* name, const Guid* guid, uint32_t* attributes, size_t* size, void* data);
  Status GetNextVariableName(size_t* name_size, char16_t* name, Guid* guid);
  Status SetVariable(const char16_t* name, const Guid* guid, uint32_t attributes, size_t size, const void* data);
  Status QueryVariableInfo(uint32_t attributes, uint64_t* storage_size, uint64_t* remaining_size, uint64_t* largest);

 private:
  size_t UsedSpace() const;

  std::vector<Variable> variables_;  // As in flash, the one written last comes last.
};

}  // namespace sim
