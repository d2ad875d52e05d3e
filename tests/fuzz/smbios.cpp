// The structures of an SMBIOS table.
#include "board/monitor/smbios.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kSmallestStructure = 6;
  CHECK(board::ParseSmbios(BytesAt(data, size)).memory.size() <= size / kSmallestStructure);
  return 0;
}
