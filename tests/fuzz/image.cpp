// An image file on a plugged-in volume, as the GUI decodes it.
#include "gui/image/image_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Result<gfx::Bitmap> image = gui::DecodeImage(BytesAt(data, size));
  CHECK(!image || image->pixels().size() <= gui::kMaxImagePixels);
  return 0;
}
