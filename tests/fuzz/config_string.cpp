// A configuration string from a driver: its answer to a request, or what it hands to BrowserCallback.
#include "engine/hii/config_strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Text text = Widen(AsciiView(BytesAt(data, size)));
  Bytes block(16);
  Discard(engine::ApplyConfigBlocks(text, block));
  Discard(engine::ValidateConfigResponse(text, false));
  engine::DecodeHexValue(text, size);
  CHECK(block.size() == 16 && engine::StripConfigValues(text).find(u"&VALUE=") == Text::npos);
  return 0;
}
