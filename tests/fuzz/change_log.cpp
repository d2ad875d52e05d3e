// "BiosEventLog", which the operating system may write, as the "Last modified" view reads it.
#include "frontend/storage/change_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t units = 0;
  for (const Text& line : frontend::SplitChangeLog(BytesAt(data, size))) units += line.size() + 1;
  CHECK(units <= size / sizeof(char16_t) + 1);
  return 0;
}
