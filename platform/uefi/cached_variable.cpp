#include "platform/uefi/cached_variable.h"

#include "platform/uefi/protocols.h"
#include "platform/uefi/setup_access.h"

namespace uefi {

MutableByteSpan CachedVariable(const char16_t* name, const Guid& guid, size_t size) {
  auto* setup = LocateProtocol<SetupAccessProtocol>();
  void* data = nullptr;
  uint64_t cached_size = 0;
  if (setup == nullptr || IsError(setup->GetCachedVariable(name, &guid, &data, &cached_size))) return {};
  return cached_size < size ? MutableByteSpan() : MutableBytesAt(data, cached_size);
}

}  // namespace uefi
