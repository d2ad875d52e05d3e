// A Secure Boot key database.
#include "boot/hooks/signature_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ByteSpan database = BytesAt(data, size);
  for (const boot::SignatureList& list : boot::ParseSignatureLists(database).value_or({})) {
    CHECK(list.count > 0 && Slice(database, list.offset, list.size).ok());
    // Copying reads every byte of the first signature, so a span outside the input shows up under
    // a sanitizer.
    CHECK(!Copy(list.first_signature).empty());
  }
  return 0;
}
