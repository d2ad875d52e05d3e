#include "platform/gfx/canvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "platform/gfx/blur.h"

namespace gfx {
namespace {

constexpr Colour kRed = 0xFFFF0000;
constexpr Colour kBlue = 0xFF0000FF;

Bitmap Blank(int width, int height, Colour colour = kTransparent) { return *Bitmap::Create(width, height, colour); }

// One character a pixel, by alpha: '.' clear, '#' opaque, '+' between.
std::vector<std::string> Sketch(const Bitmap& bitmap) {
  std::vector<std::string> rows;
  for (int y = 0; y < bitmap.height(); ++y) {
    std::string& row = rows.emplace_back();
    for (const Pixel pixel : bitmap.Row(y)) row += AlphaOf(pixel) == 0 ? '.' : AlphaOf(pixel) == kOpaque ? '#' : '+';
  }
  return rows;
}

// Runs of clear, opaque, evenly translucent and mixed pixels, so that every fast path is met at every alignment.
Bitmap Patchwork(int width, int height) {
  std::mt19937 random(1);
  Bitmap bitmap = Blank(width, height);
  int run = 0;
  uint32_t kind = 0;
  for (Pixel& pixel : bitmap.pixels()) {
    if (run-- == 0) run = random() % 24, kind = random() % 4;
    const Colour colour = random();
    pixel = Premultiply(WithAlpha(colour, std::array<uint8_t, 4>{0, kOpaque, 100, AlphaOf(colour)}[kind]));
  }
  return bitmap;
}

TEST(Bitmap, RefusesImpossibleSizes) {
  EXPECT_FALSE(Bitmap::Create(0, 1));
  EXPECT_FALSE(Bitmap::Create(-4, -4));
  EXPECT_FALSE(Bitmap::Create(Bitmap::kMaxSide + 1, 1));
}

TEST(Canvas, ShapesCoverTheRightPixels) {
  const struct {
    const char* name;
    std::function<void(Canvas&)> draw;
    std::vector<std::string> expected;
  } cases[] = {
      {"rectangle, clipped and scaled",
       [](Canvas& canvas) {
         canvas.ClipRect({0, 0, 5, 5});
         canvas.Scale(2, 1);
         canvas.DrawRect({1, 1, 9, 3}, {});
       },
       {"......", "..###.", "..###.", "......", "......"}},
      {"rectangle between pixels",
       [](Canvas& canvas) {
         canvas.DrawRect({0.5f, 1, 3.5f, 2}, {.anti_alias = true});
       },
       {"......", "+##+..", "......", "......", "......"}},
      {"crisp frame",
       [](Canvas& canvas) {
         canvas.DrawRect({0.5f, 0.5f, 5.5f, 4.5f},
                         {.anti_alias = true, .style = PaintStyle::kStroke, .stroke_width = 1});
       },
       {"######", "#....#", "#....#", "#....#", "######"}},
      {"round corners",
       [](Canvas& canvas) {
         canvas.DrawRoundRect({0, 0, 6, 5}, 1, {.anti_alias = true});
       },
       {"+####+", "######", "######", "######", "+####+"}},
      {"hairline through its pixels",
       [](Canvas& canvas) {
         canvas.DrawPolyline(std::to_array<Point>({{0, 1}, {4, 1}, {4, 4}}), {});
       },
       {"......", "#####.", "....#.", "....#.", "....#."}},
      {"odd stroke keeps its width",
       [](Canvas& canvas) {
         canvas.DrawLine({0, 1}, {6, 1}, {.stroke_width = 3});
       },
       {"######", "######", "######", "......", "......"}},
      {"quarter turn",
       [](Canvas& canvas) {
         canvas.Rotate(90, {3, 1});
         canvas.DrawBitmap(Blank(3, 1, kRed), 3, 1);
       },
       {"......", "..#...", "..#...", "..#...", "......"}},
      {"path clips nest, and end with their scope",
       [](Canvas& canvas) {
         {
           ScopedSave save(canvas);
           canvas.ClipPath(Path::Polyline(std::to_array<Point>({{0, 0}, {4, 4}, {0, 4}})));
           canvas.ClipPath(Path::Rectangle({1, 0, 6, 5}));
           canvas.DrawBitmap(Blank(6, 5, kRed), 0, 0);
         }
         canvas.DrawRect({5, 0, 6, 1}, {});
       },
       {".....#", ".+....", ".#+...", ".##+..", "......"}},
      {"outer blur spares the inside",
       [](Canvas& canvas) {
         canvas.DrawRect({2, 1, 4, 3}, {.blur = {1, BlurStyle::kOuter}});
       },
       {".++++.", ".+..+.", ".+..+.", ".++++.", "......"}},
      {"wild coordinates",
       [](Canvas& canvas) {
         canvas.DrawLine({-1e30f, NAN}, {-1e9f, 1e30f}, {.stroke_width = 2});
         canvas.DrawRoundRect({-1e9f, 3, 1e9f, 1e9f}, 1, {});
       },
       {"......", "......", "......", "######", "######"}},
  };
  for (const auto& [name, draw, expected] : cases) {
    Bitmap bitmap = Blank(6, 5);
    Canvas canvas(bitmap);
    draw(canvas);
    EXPECT_EQ(Sketch(bitmap), expected) << name;
  }
}

// Long frames are drawn from a small copy of their corners; the pixels must be those of the whole shape.
TEST(Canvas, RoundRectanglesMatchTheirWholeShape) {
  const struct {
    Rect rect;
    float radius;
    Paint paint;
    Point shift;
    Rect clip;
  } cases[] = {
      {{3, 2, 60, 30}, 6, {.colour = kRed, .anti_alias = true}, {}, {0, 0, 80, 50}},
      {{3.5f, 2.5f, 60.5f, 40.5f}, 6, {.colour = 0x80FF8000, .anti_alias = true}, {4, 1}, {0, 0, 80, 50}},
      {{4.5f, 3.5f, 70.5f, 35.5f},
       6,
       {.colour = kBlue, .anti_alias = true, .style = PaintStyle::kStroke, .stroke_width = 1},
       {-2, 3},
       {0, 0, 80, 50}},
      {{2.25f, 1.75f, 77, 12},
       4,
       {.colour = 0xC0102030, .anti_alias = true, .style = PaintStyle::kStroke, .stroke_width = 2},
       {},
       {0, 0, 80, 50}},
      {{5, 5, 20, 45}, 3, {.colour = kRed, .style = PaintStyle::kStroke}, {1, 0}, {0, 0, 80, 50}},
      {{1, 1, 79, 49}, 8, {.colour = 0x60FFFFFF}, {}, {0, 0, 80, 50}},
      {{3, 2, 75, 45}, 6, {.colour = kRed, .anti_alias = true}, {}, {10, 0, 41, 3}},
      {{3, 2, 75, 45},
       6,
       {.colour = kBlue, .anti_alias = true, .style = PaintStyle::kStroke, .stroke_width = 1},
       {},
       {2, 30, 70, 47}},
  };
  for (const auto& [rect, radius, paint, shift, clip] : cases) {
    Bitmap stretched = Patchwork(80, 50);
    Bitmap whole = Patchwork(80, 50);
    for (Bitmap* bitmap : {&stretched, &whole}) {
      Canvas canvas(*bitmap);
      canvas.ClipRect(clip);
      canvas.Translate(shift.x, shift.y);
      if (bitmap == &stretched) {
        canvas.DrawRoundRect(rect, radius, paint);
      } else {
        canvas.DrawPath(Path::RoundRectangle(rect, radius), paint);
      }
    }
    EXPECT_TRUE(std::ranges::equal(stretched.pixels(), whole.pixels()))
        << rect.left << ", " << rect.top << " stroke " << (paint.style == PaintStyle::kStroke);
  }
}

TEST(Canvas, BlendsLikeTheTextbookFormula) {
  const Bitmap source = Patchwork(61, 40);
  constexpr Colour kGround = 0xFF3080F0;
  for (const uint8_t alpha : {255, 128, 7}) {
    Bitmap target = Blank(64, 40, kGround);
    Canvas(target).DrawBitmap(source, 1, 0, {.alpha = alpha});
    for (int y = 0; y < source.height(); ++y) {
      ASSERT_EQ(target.At(62, y), kGround);
      for (int x = 0; x < source.width(); ++x) {
        ASSERT_EQ(AlphaOf(target.At(x + 1, y)), kOpaque);
        const double remaining = 1 - AlphaOf(source.At(x, y)) * alpha / (255.0 * 255);
        for (const auto channel : {RedOf, GreenOf, BlueOf}) {
          ASSERT_NEAR(channel(target.At(x + 1, y)),
                      channel(source.At(x, y)) * alpha / 255.0 + channel(kGround) * remaining, 2.5);
        }
      }
    }
  }
}

// The toolkit repaints only dirty rectangles, and their seams must not show.
TEST(Canvas, DrawingInPiecesEqualsDrawingAtOnce) {
  const Bitmap source = Patchwork(23, 17);
  const auto draw = [&](Canvas& canvas, const Rect& clip) {
    ScopedSave save(canvas);
    canvas.ClipRect(clip);
    canvas.DrawRoundRect({8, 8, 40, 30}, 6, {.anti_alias = true, .blur = {5}});
    canvas.DrawBitmapRect(source, {1, 2, 47, 29}, {.alpha = 200});
    canvas.Rotate(33, {25, 20});
    canvas.DrawBitmap(source, 12, 10);
  };
  Bitmap whole = Blank(50, 40, kBlue);
  Bitmap pieces = Blank(50, 40, kBlue);
  Canvas whole_canvas(whole);
  Canvas pieces_canvas(pieces);
  draw(whole_canvas, {0, 0, 50, 40});
  for (const Rect& piece : {Rect{0, 0, 11, 40}, Rect{11, 0, 50, 13}, Rect{11, 13, 50, 40}}) draw(pieces_canvas, piece);
  EXPECT_TRUE(std::ranges::equal(whole.pixels(), pieces.pixels()));
}

TEST(Canvas, ScalingFiltersWithinTheSourcePart) {
  Bitmap source = Blank(3, 1, kRed);
  source.At(0, 0) = kBlack;
  source.At(1, 0) = kWhite;
  Bitmap target = Blank(4, 2);
  Canvas(target).DrawBitmapRect(source, {0, 0, 2, 1}, {0, 0, 4, 2});
  EXPECT_THAT(target.Row(1), testing::ElementsAre(kBlack, 0xFF3F3F3F, 0xFFBFBFBF, kWhite));
  EXPECT_TRUE(target.opaque());
}

TEST(Canvas, OnlyAFullOpaqueCoverMakesABitmapOpaque) {
  Bitmap bitmap = Blank(4, 4);
  Canvas canvas(bitmap);
  canvas.DrawColour(0xFEFFFFFF);
  canvas.DrawRect({0, 0, 4, 3}, {});
  canvas.DrawBitmap(Blank(4, 4, kRed), 0, 0, {.alpha = 254});
  EXPECT_FALSE(bitmap.opaque());
  canvas.DrawColour(kRed);
  EXPECT_TRUE(bitmap.opaque());
  bitmap.Erase(kTransparent);
  EXPECT_FALSE(bitmap.opaque());
}

TEST(Canvas, ColourMatrixWorksOnStraightColours) {
  constexpr ColourMatrix kRedToGreenPlusBlue = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 1, 0};
  Bitmap target = Blank(1, 1);
  Canvas(target).DrawBitmap(Blank(1, 1, 0x80FF0000), 0, 0, {.colour_matrix = &kRedToGreenPlusBlue});
  EXPECT_EQ(target.At(0, 0), Premultiply(0x8000FF64));
}

TEST(BoxBlur, AveragesTwentyOnePixelsAndRepeatsTheEdge) {
  Bitmap bitmap = Blank(30, 3);
  Canvas(bitmap).DrawRect({0, 0, 1, 3}, {.colour = 0xFFD22A15});
  BoxBlur(bitmap);
  EXPECT_EQ(bitmap.At(0, 1), Argb(kOpaque, 110, 22, 11));
  EXPECT_EQ(bitmap.At(10, 2), Argb(kOpaque, 10, 2, 1));
  EXPECT_EQ(bitmap.At(11, 0), kBlack);
}

}  // namespace
}  // namespace gfx
