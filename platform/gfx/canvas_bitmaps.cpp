// How the canvas draws bitmaps: copied where they fall on the pixel grid, sampled bilinearly otherwise.
#include <algorithm>
#include <array>
#include <utility>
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

// Mixes all the lanes of two pixels at once. The mask drops the bits that the shift moves from one
// lane into its neighbour.
uint64_t Mix(uint64_t from, uint64_t to, uint32_t weight) {
  return ((from * (kFullWeight - weight) + to * weight) >> 8) & kLaneMask;
}

// A position among the texels of a row or a column.
struct Tap {
  // The arithmetic shift rounds down, so the weight counts up from `index` on either side of zero:
  // -16384, which is -0.25, gives index -1 and weight 192, three quarters of the way to texel 0.
  explicit Tap(int64_t fixed)
      : index(static_cast<int>(fixed >> kFractionBits)), weight(static_cast<uint8_t>(fixed >> (kFractionBits - 8))) {}

  int index;
  uint8_t weight;  // Of the texel after `index`.
};

// The part of a bitmap that is drawn, and where the device's pixels fall in it. Positions are stepped from the device's
// left edge, so that a pixel does not depend on where the clip begins.
struct Source {
  const Bitmap& bitmap;
  IntRect part;
  Matrix from_device;
};

// For an upright bitmap. Each of its rows is stretched once, however many rows of the device draw on it.
class UprightSampler {
 public:
  // Keeps a reference to `source`, which has to outlive the sampler.
  UprightSampler(const Source& source, const IntRect& area) : source_(source) {
    const int64_t step = ToFixed(source.from_device.xx);
    const int64_t start = ToFixed(source.from_device.dx);
    // Taps past an edge repeat the edge texel, so nothing outside `part` is read or bleeds in. The
    // part must not be empty, or the clamp's limits would cross.
    const auto within = [&part = source.part](int x) { return std::clamp(x, part.left, part.right - 1); };
    columns_.reserve(static_cast<size_t>(area.width()));
    for (int x = area.left; x < area.right; ++x) {
      const Tap tap(start + x * step);
      columns_.push_back({within(tap.index), within(tap.index + 1), tap.weight});
    }
  }

  void operator()(int y, std::span<Pixel> row) {
    const Tap tap(ToFixed(source_.from_device.Map({0, static_cast<float>(y)}).y));
    const uint64_t* above = Stretched(tap.index);
    const uint64_t* below = Stretched(tap.index + 1);
#pragma GCC unroll 4
    for (size_t i = 0; i < row.size(); ++i) row[i] = FromLanes(Mix(above[i], below[i], tap.weight));
  }

 private:
  struct Column {
    int left;
    int right;
    uint32_t weight;
  };

  struct StretchedRow {
    int y = -1;
    std::vector<uint64_t> lanes;
  };

  // Neighbouring rows take different slots, so fetching one never evicts the other.
  const uint64_t* Stretched(int y) {
    y = std::clamp(y, source_.part.top, source_.part.bottom - 1);
    StretchedRow& row = rows_[y & 1];
    // Going from index 4 to 5 finds row 5 in slot 1 and stretches only row 6, which replaces row 4
    // in slot 0.
    if (row.y != y) {
      row.y = y;
      row.lanes.resize(columns_.size());
      const Pixel* texels = source_.bitmap.Row(y).data();
      uint64_t* out = row.lanes.data();
#pragma GCC unroll 4
      for (const Column& at : columns_) *out++ = Mix(ToLanes(texels[at.left]), ToLanes(texels[at.right]), at.weight);
    }
    return row.lanes.data();
  }

  const Source& source_;
  std::vector<Column> columns_;
  std::array<StretchedRow, 2> rows_;
};

// For a rotated bitmap. It fades into transparency beyond its edges, which anti-aliases them.
void SampleRotated(const Source& source, int left, int y, std::span<Pixel> row) {
  const auto texel = [&source](int u, int v) {
    // Pixels are premultiplied, so mixing with 0 lowers colour and alpha together and leaves no
    // dark fringe.
    return source.part.Contains(u, v) ? ToLanes(source.bitmap.At(u, v)) : 0;
  };
  const Point start = source.from_device.Map({0, static_cast<float>(y)});
  const int64_t du = ToFixed(source.from_device.xx);
  const int64_t dv = ToFixed(source.from_device.yx);
  int64_t fixed_u = ToFixed(start.x) + left * du;
  int64_t fixed_v = ToFixed(start.y) + left * dv;
  for (Pixel& sample : row) {
    const auto [u, right] = Tap(std::exchange(fixed_u, fixed_u + du));
    const auto [v, down] = Tap(std::exchange(fixed_v, fixed_v + dv));
    // Mixes across each of the two rows, then between them. Where u is -0.25 the left texel is
    // transparent and the right one weighs 192, so an opaque edge comes out about three quarters
    // covered.
    sample = FromLanes(
        Mix(Mix(texel(u, v), texel(u + 1, v), right), Mix(texel(u, v + 1), texel(u + 1, v + 1), right), down));
  }
}

// A colour matrix in fixed point.
class ColourFilter {
 public:
  explicit ColourFilter(const ColourMatrix& matrix) {
    std::transform(matrix.begin(), matrix.end(), weights_.begin(), ToFixed);
    // Needs the weights set above. An input of 0 need not give 0, since the offsets may make a
    // transparent pixel visible.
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
    // Undoes the premultiplication, with rounding: 64 at alpha 128 is (16320 + 64) / 128 = 128.
    // Alpha 0 has no colour to recover and would divide by zero.
    const auto straight = [alpha](int channel) { return alpha == 0 ? 0 : (channel * kOpaque + alpha / 2) / alpha; };
    const std::array<int, kColumns> input = {straight(RedOf(pixel)), straight(GreenOf(pixel)), straight(BlueOf(pixel)),
                                             alpha, 1};
    const auto output = [&](size_t row) {
      // Starts at one half so that the shift rounds: 255 at weight 0.5 is 8355840 + 32768, which
      // gives 128. Clamping comes before the cast, since a negative sum would wrap.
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
    // The filter has to come before the clip: its offsets could otherwise bring back colour in
    // pixels that the clip had faded out.
    if (filter) {
      for (Pixel& pixel : row) pixel = filter->Apply(pixel);
    }
    if (clip != nullptr) {
      // At() does not check its arguments, so the mask has to cover the whole area.
      const uint8_t* coverage = clip->At(area.left, y);
      for (Pixel& pixel : row) pixel = Fade(pixel, WeightOf(*coverage++));
    }
    BlendPixels(&target.At(area.left, y), area.width(), row.data(), paint.alpha);
  }
}

// True when the drawn pixels may simply replace the target's. A colour matrix rules that out
// because it can lower the alpha. The clip mask is not looked at, so callers test it themselves.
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
  // The source may reach outside the bitmap. Only the part present is drawn, but scale and
  // position still follow the whole source: -10..90 drawn 200 wide doubles the size and puts the
  // bitmap's left edge 20 pixels into the destination.
  const IntRect present = source.Intersection(bitmap.bounds());
  if (present.empty() || destination.empty() || paint.alpha == 0) return;

  const Rect from = ToRect(source);
  if (state_.matrix.IsTranslation() && from.width() == destination.width() && from.height() == destination.height()) {
    const int x = Round(destination.left + state_.matrix.dx) + present.left - source.left;
    const int y = Round(destination.top + state_.matrix.dy) + present.top - source.top;
    return CopyBitmap(bitmap, present, x, y, paint);
  }
  // Read from the right: the source's corner goes to the origin, is scaled, moves to the
  // destination and then through the canvas's transform. Neither division can be by zero, as
  // `present` is not empty.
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

  // BlendRows() changes its row in place, so the source is copied to scratch first.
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
  const Source sampled{bitmap, source, to_source};

  const Rect extent = to_device.MapRect(ToRect(source));
  if (to_device.IsAxisAligned()) {
    // Clamped taps give no soft edge, so the area snaps to whole pixels: a right edge at 10.4 ends
    // at 10.
    const IntRect area = Round(extent).Intersection(state_.clip);
    UprightSampler sample(sampled, area);
    if (!HidesWhatIsBelow(bitmap, paint) || ClipMask() != nullptr) {
      return BlendRows(target_, area, ClipMask(), paint, std::move(sample));
    }
    // Mixing opaque texels stays opaque, so rows go straight into the target without scratch.
    for (int y = area.top; y < area.bottom; ++y) {
      sample(y, {&target_.At(area.left, y), static_cast<size_t>(area.width())});
    }
    NoteOpaque(area);
  } else {
    // Rounding out keeps the partly covered pixels: a right edge at 10.4 reaches to 11. The edges
    // fade even when the bitmap is opaque, so this branch has to blend.
    const IntRect area = RoundOut(extent).Intersection(state_.clip);
    BlendRows(target_, area, ClipMask(), paint,
              [&](int y, std::span<Pixel> row) { SampleRotated(sampled, area.left, y, row); });
  }
}

}  // namespace gfx
