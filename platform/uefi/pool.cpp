#include "platform/uefi/pool.h"

#include <algorithm>

namespace uefi {

PoolPtr<std::byte> EngineAllocatePool(size_t size) {
  void* buffer = nullptr;
  if (IsError(Boot().AllocatePool(MemoryType::kBootServicesData, size, &buffer))) return nullptr;
  return PoolPtr<std::byte>(static_cast<std::byte*>(buffer));
}

PoolPtr<std::byte> EngineAllocateZeroPool(size_t size) {
  auto buffer = EngineAllocatePool(size);
  if (buffer) std::fill_n(buffer.get(), size, std::byte{0});
  return buffer;
}

PoolPtr<std::byte> CopyToPool(ByteSpan bytes) {
  auto buffer = EngineAllocatePool(bytes.size());
  if (buffer) CopyInto({buffer.get(), bytes.size()}, bytes);
  return buffer;
}

PoolPtr<char16_t> CopyToPool(TextView text) {
  const size_t length = text.size() + 1;
  PoolPtr<char16_t> copy(reinterpret_cast<char16_t*>(EngineAllocatePool(length * sizeof(char16_t)).release()));
  if (copy) CopyTerminated({copy.get(), length}, text);
  return copy;
}

}  // namespace uefi
