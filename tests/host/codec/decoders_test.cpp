/*
 * Checks the image decoders on pictures from other encoders, on BMP files built field by field,
 * and on a JPEG file with single bytes or segments changed. DecodeJpeg() and gui::DecodeImage()
 * may judge the same JPEG differently, so both are asked. WorstErrorOfRamp() reduces a picture to
 * one number, which must be 0 for the lossless formats and may reach a small tolerance for JPEG.
 */
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "codec/bmp.h"
#include "codec/jpeg.h"
#include "codec/jpeg_math.h"
#include "codec/png.h"
#include "gui/image/image_decoder.h"
#include "tests/host/support/printers.h"
#include "tests/host/support/test_files.h"

namespace codec {
namespace {

using testing::ElementsAre;

Bytes Picture(std::string_view name) { return support::ReadFixture("images/" + std::string(name)); }

// The files named "ramp" all show the same 20 x 10 picture, and come from another encoder.
int WorstErrorOfRamp(const gfx::Bitmap& picture) {
  EXPECT_EQ(picture.bounds(), gfx::IntRect::FromSize(20, 10));
  EXPECT_TRUE(picture.opaque());
  int worst = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const gfx::Pixel pixel = picture.At(x, y);
      // At the last pixel, x 19 and y 9, the expected red is 40 + 152 = 192, green 30 + 144 = 174
      // and blue 200 - 114 = 86.
      worst = std::max({worst, gfx::kOpaque - gfx::AlphaOf(pixel), std::abs(gfx::RedOf(pixel) - (40 + x * 8)),
                        std::abs(gfx::GreenOf(pixel) - (30 + y * 16)), std::abs(gfx::BlueOf(pixel) - (200 - x * 6))});
    }
  }
  return worst;
}

// Made from ramp.bmp by `cjpeg -quality 95 -sample 2x2`, and by ImageMagick's `convert` as it is and with
// `-sampling-factor 4:2:0`.
TEST(Decoders, ReadOtherEncodersFilesAndRefuseThemCutShort) {
  // The trailer is what a decoder may do without: the 12 bytes of a PNG's empty IEND chunk, or the
  // two bytes of a JPEG's end marker.
  const struct {
    const char* name;
    int tolerance;
    size_t trailer;  // Bytes at the end that hold no pixels.
  } cases[] = {{"ramp.bmp", 0, 0},
               {"ramp.png", 0, 12},
               {"ramp_444.jpg", 10, 2},
               {"ramp_420.jpg", 16, 2},
               {"ramp_cjpeg_420.jpg", 20, 2},
               {"ramp_magick_444.jpg", 12, 2},
               {"ramp_magick_420.jpg", 20, 2}};
  for (const auto& [name, tolerance, trailer] : cases) {
    SCOPED_TRACE(name);
    const Bytes file = Picture(name);
    EXPECT_LE(WorstErrorOfRamp(*gui::DecodeImage(file)), tolerance);
    // The picture has 20 * 10 = 200 pixels, one more than the limit given here.
    EXPECT_EQ(gui::SelectImageDecoder(file)(file, 199).status(), Status::kUnsupported);
    for (size_t size = 0; size < file.size() - trailer; ++size) {
      ASSERT_EQ(gui::DecodeImage(Copy(ByteSpan(file).first(size))).status(), Status::kUnsupported) << size;
    }
  }
}

// Made from ramp.bmp by `cjpeg -quality 95` with `-sample 2x1` and with `-sample 1x2`, and by ImageMagick's
// `convert -sampling-factor 4:2:2`.
// The POST screen refuses a logo that it cannot decode, so that no black box stands in for it; the toolkit shows one.
TEST(Jpeg, OtherSamplingsAreRefusedAtPostAndBlackInTheToolkit) {
  for (const char* name : {"ramp_cjpeg_422.jpg", "ramp_cjpeg_440.jpg", "ramp_magick_422.jpg"}) {
    SCOPED_TRACE(name);
    const Bytes file = Picture(name);
    EXPECT_EQ(DecodeJpeg(file).status(), Status::kUnsupported);
    const gfx::Bitmap picture = *gui::DecodeImage(file);
    EXPECT_EQ(picture.bounds(), gfx::IntRect::FromSize(20, 10));
    EXPECT_TRUE(std::ranges::all_of(picture.pixels(), [](gfx::Pixel pixel) { return pixel == gfx::kBlack; }));
  }
}

TEST(Png, PremultipliesAPaletteWithTransparency) {
  const gfx::Bitmap picture = *DecodePng(Picture("translucent.png"));
  EXPECT_THAT(picture.pixels(), ElementsAre(0xFFFF0000, 0x80008000, 0));
  EXPECT_FALSE(picture.opaque());
}

// Builds a small BMP file from fields that a test can override one by one. The default row holds
// the palette indices 1, 0, 1 and a byte that pads it to a multiple of four.
struct Bmp {
  uint32_t width = 3;
  uint32_t height = 1;
  uint16_t bits = 8;
  uint32_t compression = 0;
  uint32_t header_size = 40;
  Bytes rows = MakeBytes({1, 0, 1, 0});

  // Palette entries 0 and 1.
  static constexpr gfx::Pixel kA = 0xFF030201;
  static constexpr gfx::Pixel kB = 0xFF060504;

  Result<gfx::Bitmap> Decode() const {
    // The cap lets a case claim an enormous header without the file growing to match. With 40 the
    // palette starts at 54 and the pixels at 62.
    const uint32_t palette_offset = 14 + std::min(header_size, 124u);
    Bytes file = MakeBytes({'B', 'M'});
    file.resize(palette_offset + 8);
    // Offsets count from the start of the file. The depth is a 16-bit field at 28 with the
    // compression right behind it at 30, so the wider value for 28 has to go in first.
    for (const auto& [offset, value] : {std::pair{10u, palette_offset + 8},
                                        {14, header_size},
                                        {18, width},
                                        {22, height},
                                        {28, bits},
                                        {30, compression},
                                        {palette_offset, 0x030201},
                                        {palette_offset + 4, 0x060504}}) {
      EXPECT_OK(WriteAt(file, offset, value));
    }
    file.insert(file.end(), rows.begin(), rows.end());
    return DecodeBmp(file);
  }
};

TEST(Bmp, UnpacksEveryDepthBottomUp) {
  constexpr gfx::Pixel a = Bmp::kA, b = Bmp::kB;
  // Rows are stored bottom first and padded to four bytes. In the 4-bit case 0x10 0x1F is the
  // lower row, b a b, with its last nibble unused, and 0x00 0x10 the upper, a a b. The 24-bit case
  // lacks the padding of its last row and is still accepted; the fourth byte of a 32-bit pixel
  // does not become alpha.
  const std::pair<Bmp, std::vector<gfx::Pixel>> cases[] = {
      {{.width = 10, .bits = 1, .rows = MakeBytes({0b10100000, 0b01111111, 0, 0})}, {b, a, b, a, a, a, a, a, a, b}},
      {{.height = 2, .bits = 4, .rows = MakeBytes({0x10, 0x1F, 9, 9, 0x00, 0x10, 9, 9})}, {a, a, b, b, a, b}},
      {{.header_size = 124}, {b, a, b}},
      {{.width = 1, .height = 2, .bits = 24, .rows = MakeBytes({1, 2, 3, 9, 4, 5, 6})}, {b, a}},
      {{.width = 2, .bits = 32, .rows = MakeBytes({1, 2, 3, 0, 4, 5, 6, 7})}, {a, b}},
  };
  for (const auto& [bmp, expected] : cases) {
    const gfx::Bitmap picture = *bmp.Decode();
    EXPECT_THAT(picture.pixels(), testing::ElementsAreArray(expected)) << bmp.bits;
  }
}

TEST(Bmp, RefusesWhatItCannotShow) {
  // A height of 0xFFFFFFFF is -1 when read as signed, and 0x10000 * 0x10000 is 0 in 32 bits. The
  // last case asks for palette entry 200, far past the end of the small file.
  const Bmp cases[] = {
      {.width = 0},
      {.height = 0},
      {.height = 0xFFFFFFFF},
      {.width = 0x10000, .height = 0x10000, .bits = 32},
      {.width = 30000, .height = 30000},
      {.width = 1, .bits = 16},
      {.compression = 1},
      {.header_size = 0xFFFFFFF0},
      {.rows = MakeBytes({0, 200, 0, 0})},
  };
  for (const Bmp& bmp : cases) EXPECT_EQ(bmp.Decode().status(), Status::kUnsupported) << &bmp - cases;
}

// A JPEG file to tamper with.
struct Jpeg {
  Bytes file = Picture("ramp_420.jpg");

  // Finds a marker by its bytes, 0xFF and then the code, after passing over as many matches as
  // skip says. A 0xFF followed by another code does not count, hence the step back of i.
  Bytes::iterator Segment(int marker, int skip = 0) {
    auto found = file.begin();
    for (int i = 0; i <= skip; ++i) {
      found = std::ranges::search(found + 1, file.end(), std::begin(kPrefix), std::end(kPrefix)).begin();
      if (found[1] != std::byte(marker)) --i;
    }
    return found;
  }
  // Offsets count from the 0xFF: 1 is the marker code, 2 and 3 are the length, and the contents
  // start at 4.
  void Set(int marker, int offset, int value) { Segment(marker)[offset] = std::byte(value); }
  void Insert(const Bytes& bytes, int offset = 0) { file.insert(Segment(0xDA) + offset, bytes.begin(), bytes.end()); }
  // Makes one segment of the first two with this marker.
  void Merge(int marker) {
    // A length counts its own two bytes but not the marker, so one pair goes: 67 and 67 make 132.
    // Only the low byte of the length is written, so the sum must stay below 256, and the second
    // segment must follow the first directly.
    const auto first = Segment(marker), second = Segment(marker, 1);
    first[3] = std::byte(int(first[3]) + int(second[3]) - 2);
    file.erase(second, second + 4);
  }

  static constexpr std::byte kPrefix[] = {std::byte{0xFF}};
};

// The marker and the header of a scan of three components.
constexpr int kStartOfScanSize = 14;

TEST(Jpeg, AcceptsOnlyItsSubset) {
  // kBlack: refused at POST, black in the toolkit.
  enum Verdict { kRefused, kOnlyAtPost, kAccepted, kBlack };
  // kRefused holds for both decoders; kOnlyAtPost means that DecodeJpeg() takes the file and
  // gui::DecodeImage() does not.
  const struct {
    const char* name;
    // In the 0xC0 segment offsets 5 and 6 hold the height, 7 and 8 the width, 9 the number of
    // components, 11 and 14 the sampling of the first two. The huge case thus claims 0x700A rows
    // of 0x7014 pixels.
    std::function<void(Jpeg&)> change;
    Verdict verdict;
  } cases[] = {
      {"tables sharing segments",
       [](Jpeg& j) {
         // Three merges turn four Huffman segments into one, which the toolkit takes; a single
         // merge leaves three, which it refuses.
         for (int m : {0xDB, 0xC4, 0xC4, 0xC4}) j.Merge(m);
       },
       kAccepted},
      {"markers within a comment",
       [](Jpeg& j) {
         // The length 6 covers itself and four bytes that look like markers, so a decoder must
         // skip by length instead of searching.
         j.Insert(MakeBytes({255, 0xFE, 0, 6, 255, 0xC4, 255, 0xD9}));
       },
       kAccepted},
      {"fill bytes before a marker",
       [](Jpeg& j) {
         j.Insert(MakeBytes({255, 255}));
       },
       kAccepted},
      {"fill bytes before a restart marker in the scan",
       [](Jpeg& j) {
         j.Insert(MakeBytes({255, 255, 0xD0}), kStartOfScanSize);
       },
       kAccepted},
      {"three Huffman segments", [](Jpeg& j) { j.Merge(0xC4); }, kOnlyAtPost},
      {"no JFIF segment", [](Jpeg& j) { j.Set(0xE0, 1, 0xE1); }, kOnlyAtPost},
      {"restarts switched off",
       [](Jpeg& j) {
         j.Insert(MakeBytes({255, 0xDD, 0, 4, 0, 0}));
       },
       kOnlyAtPost},
      {"restart interval",
       [](Jpeg& j) {
         j.Insert(MakeBytes({255, 0xDD, 0, 4, 0, 1}));
       },
       kRefused},
      {"progressive", [](Jpeg& j) { j.Set(0xC0, 1, 0xC2); }, kRefused},
      {"4:2:2", [](Jpeg& j) { j.Set(0xC0, 11, 0x21); }, kBlack},
      {"chroma sampled 2:2", [](Jpeg& j) { j.Set(0xC0, 14, 0x22); }, kBlack},
      {"grey", [](Jpeg& j) { j.Set(0xC0, 9, 1); }, kRefused},
      {"no height", [](Jpeg& j) { j.Set(0xC0, 6, 0); }, kRefused},
      {"taller than its scan", [](Jpeg& j) { j.Set(0xC0, 6, 40); }, kRefused},
      {"huge", [](Jpeg& j) { j.Set(0xC0, 5, 0x70), j.Set(0xC0, 7, 0x70); }, kRefused},
      {"a table twice", [](Jpeg& j) { j.Set(0xC4, 4, 0x01); }, kRefused},
      {"a table missing", [](Jpeg& j) { j.Set(0xDB, 1, 0xFE); }, kRefused},
      {"a third quantisation table", [](Jpeg& j) { j.Set(0xDB, 4, 2); }, kRefused},
      {"a table longer than its segment", [](Jpeg& j) { j.Set(0xC4, 20, 9); }, kRefused},
      {"over 256 codes", [](Jpeg& j) { j.Set(0xC4, 19, 255), j.Set(0xC4, 2, 1); }, kRefused},
      {"bits that are no code", [](Jpeg& j) { j.Set(0xDA, 14, 0xFE); }, kRefused},
  };
  for (const auto& [name, change, verdict] : cases) {
    SCOPED_TRACE(name);
    Jpeg jpeg;
    change(jpeg);
    const Result<gfx::Bitmap> picture = DecodeJpeg(jpeg.file);
    ASSERT_EQ(picture.status(), verdict == kRefused || verdict == kBlack ? Status::kUnsupported : Status::kSuccess);
    EXPECT_LE(picture ? WorstErrorOfRamp(*picture) : 0, 16);
    const Result<gfx::Bitmap> shown = gui::DecodeImage(jpeg.file);
    ASSERT_EQ(shown.ok(), verdict == kAccepted || verdict == kBlack);
    if (verdict == kBlack) {
      EXPECT_EQ(shown->bounds(), gfx::IntRect::FromSize(20, 10));
      EXPECT_TRUE(std::ranges::all_of(shown->pixels(), [](gfx::Pixel pixel) { return pixel == gfx::kBlack; }));
    }
  }
}

TEST(Jpeg, ArithmeticClampsAndSurvivesExtremes) {
  // The chroma values are centred on 0, so 0 and 0 leave grey. In the second case red would be
  // 1.402 * 200 = 280 and green negative; they clamp to 255 and 0.
  EXPECT_EQ(YCbCrToRgb(100, 0, 0), 0x646464u);
  EXPECT_EQ(YCbCrToRgb(0, 0, 200), 0xFF0000u);
  int16_t values[8];
  std::ranges::fill(values, INT16_MAX);
  InverseDct8(values, 1);  // The sanitizer would report an overflow.
}

}  // namespace
}  // namespace codec
