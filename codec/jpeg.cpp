#include "codec/jpeg.h"

#include <algorithm>
#include <array>

#include "codec/jpeg_markers.h"
#include "codec/jpeg_math.h"

namespace codec {
namespace {

using Block = std::array<int16_t, kJpegBlockSize>;

constexpr int16_t kLevelShift = 128;
constexpr uint8_t kEndOfBlock = 0x00;

// A block takes at least a DC code and an end-of-block code.
constexpr size_t kMaxBlocksPerByte = 4;

// Where each coefficient of the zigzag sequence lies in its block.
constexpr std::array<uint8_t, kJpegBlockSize> kNaturalOrder = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
};

// The entropy-coded data. After the first fault it yields zeros, so callers need only check once in a while.
class ScanReader {
 public:
  struct Value {
    int value = 0;
    uint8_t symbol = kEndOfBlock;
  };

  explicit ScanReader(ByteSpan scan) : in_(scan) {}

  bool failed() const { return failed_; }

  Value DecodeHuffmanValue(const HuffmanTable& table) {
    uint32_t code = 0;
    for (const HuffmanTable::Run& run : table.runs) {
      code = code << 1 | ReadJpegBit();
      const uint32_t index = code - run.first_code;
      if (index >= run.count) continue;
      const uint8_t symbol = table.symbols[run.first_symbol + index];
      return {ReadMagnitude(symbol & 0x0F), symbol};
    }
    failed_ = true;
    return {};
  }

 private:
  static constexpr uint8_t kEscape = 0xFF;
  static constexpr uint8_t kStuffing = 0x00;
  static constexpr uint8_t kEndOfImage = 0xD9;

  // A leading zero bit marks a negative value.
  int ReadMagnitude(int bits) {
    int value = 0;
    for (int i = 0; i < bits; ++i) value = value << 1 | static_cast<int>(ReadJpegBit());
    return bits == 0 || value >> (bits - 1) != 0 ? value : value - ((1 << bits) - 1);
  }

  uint32_t ReadJpegBit() {
    if (bits_left_ == 0) {
      const Result<uint8_t> byte = ReadDataByte();
      failed_ = failed_ || !byte;
      byte_ = failed_ ? 0 : *byte;
      bits_left_ = 8;
    }
    return byte_ >> --bits_left_ & 1;
  }

  // Markers within the scan are passed over.
  Result<uint8_t> ReadDataByte() {
    for (;;) {
      const uint8_t byte = TRY(in_.Read<uint8_t>());
      if (byte != kEscape) return byte;
      const uint8_t marker = TRY(ReadMarker(in_));
      if (marker == kStuffing) return byte;
      if (marker == kEndOfImage) return Status::kEndOfFile;
    }
  }

  ByteReader in_;
  uint32_t byte_ = 0;
  int bits_left_ = 0;
  bool failed_ = false;
};

struct Component {
  const JpegTables& tables;
  int16_t level_shift = 0;
  int16_t predictor = 0;
};

Block DecodeJpegBlock(ScanReader& scan, Component& component) {
  const JpegTables& tables = component.tables;
  Block block{};
  component.predictor = static_cast<int16_t>(component.predictor + scan.DecodeHuffmanValue(tables.dc).value);
  block[0] = static_cast<int16_t>(component.predictor * tables.quantisation[0]);
  for (size_t k = 1; k < kJpegBlockSize; ++k) {
    const auto [value, symbol] = scan.DecodeHuffmanValue(tables.ac);
    k += symbol >> 4;
    if (symbol == kEndOfBlock || k >= kJpegBlockSize) break;
    block[kNaturalOrder[k]] = static_cast<int16_t>(value * tables.quantisation[k]);
  }

  for (size_t row = 0; row < kJpegBlockSide; ++row) InverseDct8(&block[row * kJpegBlockSide], 1);
  for (size_t column = 0; column < kJpegBlockSide; ++column) InverseDct8(&block[column], kJpegBlockSide);
  for (int16_t& sample : block) sample = static_cast<int16_t>(sample + component.level_shift);
  return block;
}

// A minimum coded unit: a square of one or four luminance blocks, under one block of each chroma.
struct Mcu {
  size_t blocks_across;
  std::array<Block, 4> y;
  Block cb;
  Block cr;

  size_t side() const { return blocks_across * kJpegBlockSide; }

  gfx::Pixel PixelAt(size_t column, size_t row) const {
    const Block& block = y[row / kJpegBlockSide * blocks_across + column / kJpegBlockSide];
    const size_t sample = row % kJpegBlockSide * kJpegBlockSide + column % kJpegBlockSide;
    const size_t halved = blocks_across - 1;
    const size_t chroma = (row >> halved) * kJpegBlockSide + (column >> halved);
    return gfx::kBlack | YCbCrToRgb(block[sample], cb[chroma], cr[chroma]);
  }
};

void DecodeJpegMcu(ScanReader& scan, std::array<Component, 3>& components, Mcu& mcu) {
  auto& [y, cb, cr] = components;
  for (size_t i = 0; i < mcu.blocks_across * mcu.blocks_across; ++i) mcu.y[i] = DecodeJpegBlock(scan, y);
  mcu.cb = DecodeJpegBlock(scan, cb);
  mcu.cr = DecodeJpegBlock(scan, cr);
}

// The units at the right and bottom edges reach beyond the picture.
void StoreJpegBlock(const Mcu& mcu, int left, int top, gfx::Bitmap& picture) {
  const int side = static_cast<int>(mcu.side());
  const gfx::IntRect area = gfx::IntRect::FromXywh(left, top, side, side).Intersection(picture.bounds());
  for (int y = top; y < area.bottom; ++y) {
    for (int x = left; x < area.right; ++x) {
      picture.At(x, y) = mcu.PixelAt(static_cast<size_t>(x - left), static_cast<size_t>(y - top));
    }
  }
}

Status DecodeJpegMcus(const JpegFile& file, gfx::Bitmap& picture) {
  ScanReader scan(file.scan);
  std::array<Component, 3> components = {{{file.luminance, kLevelShift}, {file.chrominance}, {file.chrominance}}};
  Mcu mcu{.blocks_across = file.chroma_halved ? 2u : 1u, .y = {}, .cb = {}, .cr = {}};
  const int side = static_cast<int>(mcu.side());
  for (int top = 0; top < picture.height(); top += side) {
    for (int left = 0; left < picture.width(); left += side) {
      DecodeJpegMcu(scan, components, mcu);
      if (scan.failed()) return Status::kUnsupported;
      StoreJpegBlock(mcu, left, top, picture);
    }
  }
  return Status::kSuccess;
}

Result<gfx::Bitmap> DecodeJpegScan(const JpegFile& file, uint64_t max_pixels, OtherSampling other_sampling) {
  if (!file.sampling_supported && other_sampling == OtherSampling::kRefused) return Status::kUnsupported;
  // A few bytes must not be able to claim gigabytes.
  const uint64_t most_the_scan_can_hold = file.scan.size() * kMaxBlocksPerByte * kJpegBlockSize;
  gfx::Bitmap picture = TRY(AllocatePicture(file.width, file.height, std::min(max_pixels, most_the_scan_can_hold)));
  if (file.sampling_supported) TRY(DecodeJpegMcus(file, picture));
  return picture;
}

}  // namespace

Result<gfx::Bitmap> DecodeJpeg(ByteSpan bytes, uint64_t max_pixels, OtherSampling other_sampling) {
  return DecodeJpegScan(TRY(ParseJpegMarkers(bytes)), max_pixels, other_sampling);
}

}  // namespace codec
