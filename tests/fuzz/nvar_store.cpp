// The image of a variable store, as "StdDefaults" holds it.
#include "engine/variables/nvar_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ByteSpan image = BytesAt(data, size);
  const auto value = engine::NvarStore(image).NvarGetVariable(u"A", Guid{});
  CHECK(!value || (value->begin() >= image.begin() && value->end() <= image.end()));
  return 0;
}
