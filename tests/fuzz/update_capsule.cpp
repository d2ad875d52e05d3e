// A capsule that the operating system has left in memory, bare or wrapped in an update capsule.
#include "frontend/storage/update_capsule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr Guid kUpdateGuid = "A691221B-760A-534C-BC26-9FEC7D54B16E"_guid;
  const ByteSpan capsule = BytesAt(data, size);
  const std::optional<ByteSpan> image = frontend::FindBiosImage(capsule, kUpdateGuid);
  if (image) CHECK(image->data() >= capsule.data() && image->data() + image->size() == capsule.data() + size);
  return 0;
}
