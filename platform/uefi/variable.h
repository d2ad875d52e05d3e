// Reading and writing UEFI variables.
#pragma once

#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/text.h"
#include "platform/uefi/system_table.h"

namespace uefi {

// The whole value. `attributes`, when given, receives the variable's.
Result<Bytes> GetVariableAlloc(TextView name, const Guid& guid, uint32_t* attributes = nullptr);

// A variable that holds exactly one T; any other size is Status::kBadBufferSize.
template <Plain T>
Result<T> GetVariableAs(TextView name, const Guid& guid) {
  const Bytes value = TRY(GetVariableAlloc(name, guid));
  if (value.size() != sizeof(T)) return Status::kBadBufferSize;
  return ReadAt<T>(value, 0);
}

// An empty value deletes the variable.
Status SetVariable(TextView name, const Guid& guid, uint32_t attributes, ByteSpan value);
Status DeleteVariable(TextView name, const Guid& guid);

struct VariableName {
  Text name;
  Guid guid;
};
std::vector<VariableName> ListVariables();

}  // namespace uefi
