#include "codec/bmp.h"

#include <algorithm>

#include "platform/base/byte_reader.h"

namespace codec {
namespace {

struct [[gnu::packed]] FileHeader {
  char signature[2];
  uint32_t file_size;
  uint32_t reserved;
  uint32_t pixel_offset;
};
static_assert(sizeof(FileHeader) == 14);

// Later versions of the format add fields at the end.
struct InfoHeader {
  uint32_t size;
  uint32_t width;
  uint32_t height;
  uint16_t planes;
  uint16_t bits_per_pixel;
  uint32_t compression;
  uint32_t image_size;
  uint32_t horizontal_resolution;
  uint32_t vertical_resolution;
  uint32_t colours_used;
  uint32_t colours_important;
};
static_assert(sizeof(InfoHeader) == 40);

constexpr size_t kPaletteEntrySize = 4;
constexpr size_t kRowAlignment = 4;

// A file whose headers and rows are known to lie within it.
struct BmpFile {
  uint32_t width;
  uint32_t height;
  size_t bits_per_pixel;
  size_t row_size;
  ByteSpan palette;  // And whatever follows it.
  ByteSpan rows;
};

Result<BmpFile> ParseBmp(ByteSpan file) {
  ByteReader in(file);
  const auto header = TRY(in.Read<FileHeader>());
  const auto info = TRY(in.Read<InfoHeader>());
  const size_t bits = info.bits_per_pixel;
  if (!IsBmp(file) || info.size < sizeof(info) || info.compression != 0 ||
      (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) ||
      std::max(info.width, info.height) > gfx::Bitmap::kMaxSide) {
    return Status::kUnsupported;
  }
  TRY(in.Skip(info.size - sizeof(info)));

  const size_t row_bytes = (info.width * bits + 7) / 8;
  const size_t row_size = AlignUp(row_bytes, kRowAlignment);
  ByteReader pixels(file);
  TRY(pixels.Skip(header.pixel_offset));
  // Some writers leave out the padding of the last row.
  const ByteSpan rows = TRY(pixels.Take(row_size * info.height - (row_size - row_bytes)));
  return BmpFile{info.width, info.height, bits, row_size, in.Rest(), rows};
}

gfx::Pixel PixelAt(ByteSpan bytes, size_t offset) {
  const auto channel = [&](size_t index) { return std::to_integer<uint32_t>(bytes[offset + index]); };
  return gfx::Argb(gfx::kOpaque, channel(2), channel(1), channel(0));
}

Status DecodeRow(const BmpFile& bmp, ByteSpan row, std::span<gfx::Pixel> pixels) {
  const size_t bits = bmp.bits_per_pixel;
  if (bits > 8) {
    for (size_t x = 0; x < pixels.size(); ++x) pixels[x] = PixelAt(row, x * bits / 8);
    return Status::kSuccess;
  }
  for (size_t x = 0; x < pixels.size(); ++x) {
    // The leftmost pixel is in the highest bits.
    const size_t shift = 8 - bits - x * bits % 8;
    const size_t index = std::to_integer<size_t>(row[x * bits / 8]) >> shift & ((1u << bits) - 1);
    if (index >= bmp.palette.size() / kPaletteEntrySize) return Status::kUnsupported;
    pixels[x] = PixelAt(bmp.palette, index * kPaletteEntrySize);
  }
  return Status::kSuccess;
}

}  // namespace

bool IsBmp(ByteSpan file) { return file.size() >= 2 && file[0] == std::byte{'B'} && file[1] == std::byte{'M'}; }

Result<gfx::Bitmap> DecodeBmp(ByteSpan file, uint64_t max_pixels) {
  const Result<BmpFile> bmp = ParseBmp(file);
  if (!bmp) return Status::kUnsupported;
  gfx::Bitmap picture = TRY(AllocatePicture(bmp->width, bmp->height, max_pixels));
  size_t offset = 0;
  for (int y = picture.height() - 1; y >= 0; --y, offset += bmp->row_size) {
    TRY(DecodeRow(*bmp, bmp->rows.subspan(offset), picture.Row(y)));
  }
  return picture;
}

Result<Bytes> EncodeBmp(const gfx::Bitmap& picture) {
  constexpr uint32_t kPixelOffset = sizeof(FileHeader) + sizeof(InfoHeader);
  const auto image_size = static_cast<uint32_t>(picture.pixels().size_bytes());
  Bytes file = TRY(AllocateBytes(kPixelOffset + image_size));

  const FileHeader header{
      .signature = {'B', 'M'}, .file_size = kPixelOffset + image_size, .pixel_offset = kPixelOffset};
  const InfoHeader info{.size = sizeof(InfoHeader),
                        .width = static_cast<uint32_t>(picture.width()),
                        .height = static_cast<uint32_t>(picture.height()),
                        .planes = 1,
                        .bits_per_pixel = 8 * sizeof(gfx::Pixel),
                        .image_size = image_size};
  MutableByteSpan rest = file;
  const auto append = [&rest](ByteSpan bytes) { rest = rest.subspan(CopyInto(rest, bytes)); };
  append(BytesOf(header));
  append(BytesOf(info));
  for (int y = picture.height() - 1; y >= 0; --y) append(std::as_bytes(picture.Row(y)));
  return file;
}

}  // namespace codec
