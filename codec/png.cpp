#include "codec/png.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>

namespace codec {
namespace {

constexpr size_t kSignatureBytesCompared = 4;

// libpng reports an error by a long jump. Each step that can fail is therefore a function of its own, in which no
// destructor is waiting to run.
class PngReader {
 public:
  explicit PngReader(ByteSpan file)
      : rest_(file),
        png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore)),
        info_(png_create_info_struct(png_)) {}

  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;
  ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }

  Status ReadHeader() {
    if (info_ == nullptr) return Status::kOutOfResources;
    if (setjmp(png_jmpbuf(png_)) != 0) return Status::kUnsupported;
    png_set_read_fn(png_, this, Supply);
    // Only transparency matters among the optional chunks; compressed ones could be made to cost any amount of memory.
    png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png_, info_);
    return Status::kSuccess;
  }

  uint32_t width() const { return png_get_image_width(png_, info_); }
  uint32_t height() const { return png_get_image_height(png_, info_); }

  // Leaves colours that are not premultiplied.
  Status ReadRows(gfx::Bitmap& picture) {
    if (setjmp(png_jmpbuf(png_)) != 0) return Status::kUnsupported;
    png_set_expand(png_);
    png_set_strip_16(png_);
    png_set_gray_to_rgb(png_);
    png_set_bgr(png_);
    png_set_add_alpha(png_, gfx::kOpaque, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);
    if (png_get_rowbytes(png_, info_) != picture.Row(0).size_bytes()) return Status::kUnsupported;
    for (int pass = 0; pass < passes; ++pass) {
      for (int y = 0; y < picture.height(); ++y) {
        png_read_row(png_, reinterpret_cast<png_bytep>(picture.Row(y).data()), nullptr);
      }
    }
    return Status::kSuccess;
  }

 private:
  [[noreturn]] static void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
  static void Ignore(png_structp, png_const_charp) {}

  static void Supply(png_structp png, png_bytep buffer, size_t size) {
    ByteSpan& rest = static_cast<PngReader*>(png_get_io_ptr(png))->rest_;
    if (size > rest.size()) png_error(png, "truncated");
    std::copy_n(rest.begin(), size, reinterpret_cast<std::byte*>(buffer));
    rest = rest.subspan(size);
  }

  ByteSpan rest_;
  png_structp png_;
  png_infop info_;
};

void PremultiplyAll(gfx::Bitmap& picture) {
  bool opaque = true;
  for (gfx::Pixel& pixel : picture.pixels()) {
    if (gfx::AlphaOf(pixel) == gfx::kOpaque) continue;
    pixel = gfx::Premultiply(pixel);
    opaque = false;
  }
  picture.set_opaque(opaque);
}

}  // namespace

bool IsPng(ByteSpan file) {
  return file.size() >= kSignatureBytesCompared &&
         png_sig_cmp(reinterpret_cast<png_const_bytep>(file.data()), 0, kSignatureBytesCompared) == 0;
}

Result<gfx::Bitmap> DecodePng(ByteSpan file, uint64_t max_pixels) {
  PngReader reader(file);
  TRY(reader.ReadHeader());
  gfx::Bitmap picture = TRY(AllocatePicture(reader.width(), reader.height(), max_pixels));
  TRY(reader.ReadRows(picture));
  PremultiplyAll(picture);
  return picture;
}

}  // namespace codec
