// A BMP logo, as the POST screen decodes it.
#include "codec/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Result<gfx::Bitmap> picture = codec::DecodeBmp(BytesAt(data, size));
  CHECK(picture ? picture->opaque() : picture.status() == Status::kUnsupported);
  return 0;
}
