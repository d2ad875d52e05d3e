#include "platform/uefi/variable.h"

#include "platform/uefi/pool.h"

namespace uefi {

Result<Bytes> GetVariableAlloc(TextView name, const Guid& guid, uint32_t* attributes) {
  const Text terminated(name);
  return ReadSized([&](size_t* size, void* data) {
    return Runtime().GetVariable(terminated.c_str(), &guid, attributes, size, data);
  });
}

Status SetVariable(TextView name, const Guid& guid, uint32_t attributes, ByteSpan value) {
  return Runtime().SetVariable(Text(name).c_str(), &guid, attributes, value.size(), value.data());
}

Status DeleteVariable(TextView name, const Guid& guid) { return SetVariable(name, guid, 0, {}); }

std::vector<VariableName> ListVariables() {
  constexpr size_t kUsualNameLength = 64;
  std::vector<VariableName> variables;
  std::vector<char16_t> name(kUsualNameLength);
  Guid guid = {};
  while (true) {
    const size_t room = name.size() * sizeof(char16_t);
    size_t size = room;
    const Status status = Runtime().GetNextVariableName(&size, name.data(), &guid);
    if (status == Status::kBufferTooSmall && size > room) {
      name.resize(size / sizeof(char16_t) + 1);
    } else if (IsError(status)) {
      return variables;
    } else {
      variables.push_back({name.data(), guid});
    }
  }
}

}  // namespace uefi
