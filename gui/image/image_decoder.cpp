/*
 * Chooses a decoder from the file's content and runs it under the shared pixel limit, with an
 * extra check of the markers for JPEG.
 */
#include "gui/image/image_decoder.h"

#include "codec/bmp.h"
#include "codec/jpeg.h"
#include "codec/jpeg_markers.h"
#include "codec/png.h"

namespace gui {

ImageDecoder SelectImageDecoder(ByteSpan file) {
  if (codec::IsJpeg(file)) return CJpegDecoder::OnDecode;
  return codec::IsPng(file) ? codec::DecodePng : codec::DecodeBmp;
}

Result<gfx::Bitmap> DecodeImage(ByteSpan file) { return SelectImageDecoder(file)(file, kMaxImagePixels); }

Result<gfx::Bitmap> CJpegDecoder::OnDecode(ByteSpan file, uint64_t max_pixels) {
  const codec::JpegFile markers = TRY(codec::ParseJpegMarkers(file));
  // The markers are judged before any decoding, so a file of an unsupported kind is turned away
  // without producing a bitmap.
  if (!markers.has_jfif_segment || markers.has_restart_segment ||
      (markers.huffman_segments != 1 && markers.huffman_segments != 4)) {
    return Status::kUnsupported;
  }
  return codec::DecodeJpeg(file, max_pixels, codec::OtherSampling::kLeftBlack);
}

}  // namespace gui
