// A JPEG logo, as the POST screen decodes it.
#include "codec/jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Result<gfx::Bitmap> picture = codec::DecodeJpeg(BytesAt(data, size));
  CHECK(picture ? picture->opaque() : picture.status() == Status::kUnsupported);
  return 0;
}
