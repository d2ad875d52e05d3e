// A Key#### variable.
#include "boot/options/load_option.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kSmallest = 14;
  // An input of 13 bytes or fewer must be refused, whatever it holds.
  CHECK(!boot::ParseKeyOption(BytesAt(data, size)) || size >= kSmallest);
  return 0;
}
