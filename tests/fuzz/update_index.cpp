// The update server's index. Whatever comes out of it goes into a request line.
#include "update/net/update_index.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const auto& entry : update::AnalyzeIdx(AsciiView(BytesAt(data, size)))) {
    const Text path = entry.rom_path + u'/' + entry.name;
    CHECK(path.size() <= 99 && path.find_first_of(u" \r\n") == Text::npos);
  }
  return 0;
}
