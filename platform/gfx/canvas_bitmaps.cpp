// How the canvas draws bitmaps: copied where they fall on the pixel grid, sampled bilinearly otherwise.
#include <algorithm>
#include <array>
#include <vector>

#include "platform/gfx/blend.h"
#include "platform/gfx/canvas.h"

namespace gfx {
namespace {

constexpr int kFractionBits = 16;

int64_t ToFixed(float value) {
  const int whole = Floor(value);
  const float fraction = value - static_cast<float>(whole);
  return (int64_t{whole} << kFractionBits) + Round(fraction * (1 << kFractionBits));
}

uint64_t Mix(uint64_t from, uint64_t to, uint32_t weight) {
  return ((from * (kFullWeight - weight) + to * weight) >> 8) & kLaneMask;
}

// Fills `row` with samples taken along a straight line through a bitmap, beginning `skip` steps from `start`. `texel`
// gives the pixel at any position.
template <typename Texel>
void SampleRow(std::span<Pixel> row, int skip, Point start, Point step, Texel texel) {
  const int64_t du = ToFixed(step.x);
  const int64_t dv = ToFixed(step.y);
  int64_t u = ToFixed(start.x) + skip * du;
  int64_t v = ToFixed(start.y) + skip * dv;
  for (Pixel& sample : row) {
    const auto x = static_cast<int>(u >> kFractionBits);
    const auto y = static_cast<int>(v >> kFractionBits);
    const auto right = static_cast<uint8_t>(u >> (kFractionBits - 8));
    const auto down = static_cast<uint8_t>(v >> (kFractionBits - 8));
    sample = FromLanes(Mix(Mix(ToLanes(texel(x, y)), ToLanes(texel(x + 1, y)), right),
                           Mix(ToLanes(texel(x, y + 1)), ToLanes(texel(x + 1, y + 1)), right), down));
    u += du;
    v += dv;
  }
}

// A colour matrix in fixed point.
class ColourFilter {
 public:
  explicit ColourFilter(const ColourMatrix& matrix) {
    std::transform(matrix.begin(), matrix.end(), weights_.begin(), ToFixed);
    last_output_ = Transform(last_input_);
  }

  // Flat art repeats its pixels, so remembering the last one saves most of the work.
  Pixel Apply(Pixel pixel) {
    if (pixel != last_input_) {
      last_input_ = pixel;
      last_output_ = Transform(pixel);
    }
    return last_output_;
  }

 private:
  static constexpr size_t kColumns = 5;

  Pixel Transform(Pixel pixel) const {
    const int alpha = AlphaOf(pixel);
    const auto straight = [alpha](int channel) { return alpha == 0 ? 0 : (channel * kOpaque + alpha / 2) / alpha; };
    const std::array<int, kColumns> input = {straight(RedOf(pixel)), straight(GreenOf(pixel)), straight(BlueOf(pixel)),
                                             alpha, 1};
    const auto output = [&](size_t row) {
      int64_t sum = 1 << (kFractionBits - 1);
      for (size_t i = 0; i < kColumns; ++i) sum += weights_[row * kColumns + i] * input[i];
      return static_cast<uint32_t>(std::clamp<int64_t>(sum >> kFractionBits, 0, kOpaque));
    };
    return Premultiply(Argb(output(3), output(0), output(1), output(2)));
  }

  std::array<int64_t, std::tuple_size_v<ColourMatrix>> weights_;
  Pixel last_input_ = 0;
  Pixel last_output_;
};

// Blends `area` of the target, a row at a time, with what `fetch(y, row)` provides.
template <typename Fetch>
void BlendRows(Bitmap& target, const IntRect& area, const Mask* clip, const BitmapPaint& paint, Fetch fetch) {
  std::optional<ColourFilter> filter;
  if (paint.colour_matrix != nullptr) filter.emplace(*paint.colour_matrix);
  std::vector<Pixel> row(static_cast<size_t>(area.width()));
  for (int y = area.top; y < area.bottom; ++y) {
    fetch(y, std::span(row));
    if (filter) {
      for (Pixel& pixel : row) pixel = filter->Apply(pixel);
    }
    if (clip != nullptr) {
      const uint8_t* coverage = clip->At(area.left, y);
      for (Pixel& pixel : row) pixel = Fade(pixel, WeightOf(*coverage++));
    }
    BlendPixels(&target.At(area.left, y), area.width(), row.data(), paint.alpha);
  }
}

bool HidesWhatIsBelow(const Bitmap& bitmap, const BitmapPaint& paint) {
  return bitmap.opaque() && paint.alpha == kOpaque && paint.colour_matrix == nullptr;
}

}  // namespace

void Canvas::DrawBitmap(const Bitmap& bitmap, int x, int y, const BitmapPaint& paint) {
  DrawBitmapRect(bitmap, ToRect(bitmap.bounds().Offset(x, y)), paint);
}

void Canvas::DrawBitmapRect(const Bitmap& bitmap, const Rect& destination, const BitmapPaint& paint) {
  DrawBitmapRect(bitmap, bitmap.bounds(), destination, paint);
}

void Canvas::DrawBitmapRect(const Bitmap& bitmap, const IntRect& source, const Rect& destination,
                            const BitmapPaint& paint) {
  const IntRect present = source.Intersection(bitmap.bounds());
  if (present.empty() || destination.empty() || paint.alpha == 0) return;

  const Rect from = ToRect(source);
  if (state_.matrix.IsTranslation() && from.width() == destination.width() && from.height() == destination.height()) {
    const int x = Round(destination.left + state_.matrix.dx) + present.left - source.left;
    const int y = Round(destination.top + state_.matrix.dy) + present.top - source.top;
    return CopyBitmap(bitmap, present, x, y, paint);
  }
  SampleBitmap(bitmap, present,
               state_.matrix * Matrix::Translation(destination.left, destination.top) *
                   Matrix::Scaling(destination.width() / from.width(), destination.height() / from.height()) *
                   Matrix::Translation(-from.left, -from.top),
               paint);
}

void Canvas::CopyBitmap(const Bitmap& bitmap, const IntRect& source, int x, int y, const BitmapPaint& paint) {
  const int dx = x - source.left;
  const int dy = y - source.top;
  const IntRect area = source.Offset(dx, dy).Intersection(state_.clip);
  const auto source_row = [&](int row) { return &bitmap.At(area.left - dx, row - dy); };

  if (paint.colour_matrix != nullptr || ClipMask() != nullptr) {
    BlendRows(target_, area, ClipMask(), paint,
              [&](int row, std::span<Pixel> pixels) { CopyRun(pixels.data(), area.width(), source_row(row)); });
  } else if (HidesWhatIsBelow(bitmap, paint)) {
    for (int row = area.top; row < area.bottom; ++row) {
      CopyRun(&target_.At(area.left, row), area.width(), source_row(row));
    }
    NoteOpaque(area);
  } else {
    for (int row = area.top; row < area.bottom; ++row) {
      BlendPixels(&target_.At(area.left, row), area.width(), source_row(row), paint.alpha);
    }
  }
}

void Canvas::SampleBitmap(const Bitmap& bitmap, const IntRect& source, const Matrix& to_device,
                          const BitmapPaint& paint) {
  const std::optional<Matrix> inverse = to_device.Inverse();
  if (!inverse) return;
  // From the index of a device pixel to a position among texel indices: both stand for their pixel's centre.
  const Matrix to_source = Matrix::Translation(-0.5f, -0.5f) * *inverse * Matrix::Translation(0.5f, 0.5f);

  const auto draw = [&](const IntRect& area, auto texel) {
    BlendRows(target_, area, ClipMask(), paint, [&](int y, std::span<Pixel> row) {
      // Rows are stepped from the device's left edge, so that a pixel does not depend on where the clip begins.
      SampleRow(row, area.left, to_source.Map({0, static_cast<float>(y)}), {to_source.xx, to_source.yx}, texel);
    });
  };
  const auto nearest = [&](int x, int y) {
    return bitmap.At(std::clamp(x, source.left, source.right - 1), std::clamp(y, source.top, source.bottom - 1));
  };

  const Rect extent = to_device.MapRect(ToRect(source));
  if (to_device.IsAxisAligned()) {
    const IntRect area = Round(extent).Intersection(state_.clip);
    draw(area, nearest);
    if (HidesWhatIsBelow(bitmap, paint)) NoteOpaque(area);
  } else {
    // Fading into transparency beyond the edges anti-aliases them.
    draw(RoundOut(extent).Intersection(state_.clip),
         [&](int x, int y) { return source.Contains(x, y) ? bitmap.At(x, y) : Pixel{0}; });
  }
}

}  // namespace gfx
