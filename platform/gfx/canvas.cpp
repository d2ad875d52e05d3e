// The canvas's state, shapes and text. Bitmaps are drawn in canvas_bitmaps.cpp.
#include "platform/gfx/canvas.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/base/lifetime.h"
#include "platform/gfx/blend.h"
#include "platform/gfx/blur.h"
#include "platform/gfx/rasteriser.h"
#include "platform/gfx/typeface.h"

namespace gfx {
namespace {

Path Transformed(Path path, const Matrix& matrix) {
  path.Transform(matrix);
  return path;
}

// The area, in device pixels, that painting `path` covers.
Path DeviceShape(const Path& path, const Paint& paint, const Matrix& matrix) {
  if (paint.style == PaintStyle::kFill) return Transformed(path, matrix);
  if (paint.stroke_width > 0) {
    return Transformed(StrokeOutline(path, paint.stroke_width, LineCap::kButt), matrix);
  }
  const Matrix through_pixel_centres = Matrix::Translation(0.5f, 0.5f) * matrix;
  return StrokeOutline(Transformed(path, through_pixel_centres), 1, LineCap::kSquare);
}

// A round rectangle is drawn from a small copy of itself: its corners and the profile of each straight edge are scan
// converted once, and the copy's middle row and column stand for all those that the real one has between its corners.
// The copy is smaller by whole pixels, which leaves the scan converter's coverage as it was. Frames are drawn again on
// every pass over them, in few styles, so the last copies are kept.
constexpr float kCornerReach = 3;  // Pixels beyond a corner's radius that anti-aliasing and a stroke may touch.
constexpr size_t kKeptRoundRects = 8;

struct RoundRectStyle {
  Rect shape;  // Starts within the first pixel.
  float radius;
  PaintStyle style;
  float stroke_width;
  bool anti_alias;

  bool operator==(const RoundRectStyle&) const = default;
};

struct RoundRectCopy {
  RoundRectStyle style;
  Mask coverage;
  int column;  // The middle ones, which repeat.
  int row;
};

struct RoundRectCopies {
  std::array<std::optional<RoundRectCopy>, kKeptRoundRects> kept;
  size_t next = 0;  // Replaced in turn.
};

// Null when memory is short.
const RoundRectCopy* CopyOf(const RoundRectStyle& style, const Paint& paint) {
  // A shape looks the same to whoever draws it, so the copies are the boot's.
  RoundRectCopies& copies = StateOf<Lifetime::kBoot, RoundRectCopies>();
  for (const std::optional<RoundRectCopy>& copy : copies.kept) {
    if (copy && copy->style == style) return &*copy;
  }
  const Path shape = DeviceShape(Path::RoundRectangle(style.shape, style.radius), paint, Matrix{});
  std::optional<RoundRectCopy>& copy = copies.kept[copies.next];
  copies.next = (copies.next + 1) % copies.kept.size();
  copy.emplace(RoundRectCopy{
      .style = style,
      .coverage = RasteriseMask(shape, RoundOut(shape.Bounds()).Outset(1), style.anti_alias),
      .column = Floor((style.shape.left + style.shape.right) / 2),
      .row = Floor((style.shape.top + style.shape.bottom) / 2),
  });
  if (copy->coverage.bounds().empty()) copy.reset();
  return copy ? &*copy : nullptr;
}

}  // namespace

void Canvas::Save() { saved_.push_back(state_); }

void Canvas::Restore() {
  if (saved_.empty()) return;
  state_ = saved_.back();
  saved_.pop_back();
  clip_masks_.resize(state_.clip_mask_count);
}

void Canvas::Translate(float dx, float dy) { state_.matrix = state_.matrix * Matrix::Translation(dx, dy); }

void Canvas::Scale(float x, float y) { state_.matrix = state_.matrix * Matrix::Scaling(x, y); }

void Canvas::Rotate(float degrees, Point pivot) { state_.matrix = state_.matrix * Matrix::Rotation(degrees, pivot); }

void Canvas::ClipRect(const Rect& rect) {
  if (rect.empty()) {
    state_.clip = {};
  } else if (state_.matrix.IsAxisAligned()) {
    state_.clip = state_.clip.Intersection(Round(state_.matrix.MapRect(rect)));
  } else {
    ClipPath(Path::Rectangle(rect));
  }
}

void Canvas::ClipPath(const Path& path) {
  const Path shape = Transformed(path, state_.matrix);
  Mask mask = RasteriseMask(shape, state_.clip.Intersection(RoundOut(shape.Bounds())), /*anti_alias=*/true);
  state_.clip = mask.bounds();
  if (const Mask* outer = ClipMask()) {
    for (int y = state_.clip.top; y < state_.clip.bottom; ++y) {
      for (int x = state_.clip.left; x < state_.clip.right; ++x) {
        *mask.At(x, y) = MultiplyAlpha(*mask.At(x, y), *outer->At(x, y));
      }
    }
  }
  clip_masks_.push_back(std::move(mask));
  state_.clip_mask_count = clip_masks_.size();
}

void Canvas::DrawColour(Colour colour) { FillDeviceRect(state_.clip, colour); }

void Canvas::DrawRect(const Rect& rect, const Paint& paint) {
  if (rect.width() < 0 || rect.height() < 0) return;
  if (paint.style == PaintStyle::kFill && paint.blur.radius <= 0 && state_.matrix.IsAxisAligned()) {
    const Rect exact = state_.matrix.MapRect(rect);
    const IntRect pixels = Round(exact);
    if (!paint.anti_alias || ToRect(pixels) == exact) return FillDeviceRect(pixels, paint.colour);
  }
  DrawPath(Path::Rectangle(rect), paint);
}

void Canvas::DrawRoundRect(const Rect& rect, float radius, const Paint& paint) {
  if (radius <= 0 || rect.empty()) return DrawRect(rect, paint);
  if (AlphaOf(paint.colour) == 0 || DrawStretchedRoundRect(rect, radius, paint)) return;
  DrawPath(Path::RoundRectangle(rect, radius), paint);
}

bool Canvas::DrawStretchedRoundRect(const Rect& rect, float radius, const Paint& paint) {
  const Matrix& matrix = state_.matrix;
  // A shift by a fraction of a pixel, a blur or a shaped clip would change the coverage, and far away a float has no
  // fractions left.
  constexpr auto kNear = static_cast<float>(Bitmap::kMaxSide);
  constexpr Rect kNearby{-kNear, -kNear, kNear, kNear};
  if (!matrix.IsTranslation() || matrix.dx != static_cast<float>(Floor(matrix.dx)) ||
      matrix.dy != static_cast<float>(Floor(matrix.dy)) || !kNearby.Contains(matrix.MapRect(rect)) ||
      paint.blur.radius > 0 || ClipMask() != nullptr) {
    return false;
  }
  const float stroke = paint.style == PaintStyle::kStroke ? std::max(paint.stroke_width, 1.0f) : 0;
  const float corner = radius + stroke + kCornerReach;
  const int extra_columns = std::max(Floor(rect.width() - 2 * corner) - 2, 0);
  const int extra_rows = std::max(Floor(rect.height() - 2 * corner) - 2, 0);
  if (extra_columns == 0 && extra_rows == 0) return false;

  const int left = Floor(rect.left);
  const int top = Floor(rect.top);
  const RoundRectStyle style{
      .shape = {rect.left - static_cast<float>(left), rect.top - static_cast<float>(top),
                rect.right - static_cast<float>(left + extra_columns),
                rect.bottom - static_cast<float>(top + extra_rows)},
      .radius = radius,
      .style = paint.style,
      .stroke_width = paint.stroke_width,
      .anti_alias = paint.anti_alias,
  };
  const RoundRectCopy* kept = CopyOf(style, paint);
  if (kept == nullptr) return true;
  const RoundRectCopy& copy = *kept;
  const int x = left + static_cast<int>(matrix.dx);
  const int y = top + static_cast<int>(matrix.dy);
  const Mask& mask = copy.coverage;
  IntRect whole = mask.bounds().Offset(x, y);
  whole.right += extra_columns;
  whole.bottom += extra_rows;
  const IntRect area = whole.Intersection(state_.clip);
  const Pixel source = Premultiply(paint.colour);

  // Each row is the copy's left part, its middle column drawn out, and its right part.
  const int middle_begin = x + copy.column;
  const int middle_end = middle_begin + extra_columns + 1;
  for (int row = area.top; row < area.bottom; ++row) {
    const int from_top = row - y;
    const int copy_row = from_top <= copy.row ? from_top : std::max(from_top - extra_rows, copy.row);
    const auto blend_part = [&](int begin, int end, int shift) {
      begin = std::max(begin, area.left);
      end = std::min(end, area.right);
      if (begin < end) BlendColour(&target_.At(begin, row), end - begin, source, mask.At(begin - shift, copy_row));
    };
    blend_part(area.left, middle_begin, x);
    if (const int begin = std::max(middle_begin, area.left), end = std::min(middle_end, area.right); begin < end) {
      const uint8_t coverage = *mask.At(copy.column, copy_row);
      if (coverage != 0) BlendColour(&target_.At(begin, row), end - begin, Fade(source, WeightOf(coverage)));
    }
    blend_part(middle_end, area.right, x + extra_columns);
  }
  return true;
}

void Canvas::DrawPath(const Path& path, const Paint& paint) {
  if (AlphaOf(paint.colour) != 0) FillDevicePath(DeviceShape(path, paint, state_.matrix), paint);
}

void Canvas::DrawLine(Point from, Point to, const Paint& paint) { DrawPolyline(std::array{from, to}, paint); }

void Canvas::DrawPolyline(std::span<const Point> points, const Paint& paint) {
  Paint stroke = paint;
  stroke.style = PaintStyle::kStroke;
  DrawPath(Path::Polyline(points), stroke);
}

void Canvas::DrawText(std::u16string_view text, Point pen, const Paint& paint) {
  if (paint.typeface == nullptr) return;
  if (!state_.matrix.IsTranslation() || paint.blur.radius > 0) {
    return DrawPath(paint.typeface->Outline(text, paint.text_size, pen),
                    {.colour = paint.colour, .anti_alias = true, .blur = paint.blur});
  }
  const Point origin = state_.matrix.Map(pen);
  const int y = Round(origin.y);
  for (int x = Round(origin.x); !text.empty();) {
    const Glyph& glyph = paint.typeface->GlyphFor(TakeCodePoint(text), paint.text_size);
    FillMask(glyph.mask, x, y, paint.colour);
    x += glyph.advance;
  }
}

const Mask* Canvas::ClipMask() const { return clip_masks_.empty() ? nullptr : &clip_masks_.back(); }

void Canvas::FillDeviceRect(const IntRect& rect, Colour colour) {
  const IntRect area = rect.Intersection(state_.clip);
  const Pixel source = Premultiply(colour);
  const Mask* clip = ClipMask();
  for (int y = area.top; y < area.bottom; ++y) {
    if (clip != nullptr) {
      BlendColour(&target_.At(area.left, y), area.width(), source, clip->At(area.left, y));
    } else {
      BlendColour(&target_.At(area.left, y), area.width(), source);
    }
  }
  if (AlphaOf(colour) == kOpaque) NoteOpaque(area);
}

void Canvas::FillDevicePath(const Path& path, const Paint& paint) {
  if (paint.blur.radius > 0 || ClipMask() != nullptr) {
    // A blur draws on what lies just outside the clip, and spreads beyond the shape.
    const int margin = std::max(paint.blur.radius, 0) + 1;
    const IntRect bounds = RoundOut(path.Bounds()).Outset(margin).Intersection(state_.clip.Outset(margin));
    Mask mask = RasteriseMask(path, bounds, paint.anti_alias);
    BlurMask(mask, paint.blur);
    return FillMask(mask, 0, 0, paint.colour);
  }
  const Pixel source = Premultiply(paint.colour);
  Rasterise(path, state_.clip, paint.anti_alias, [this, source](const Span& span) {
    BlendColour(&target_.At(span.x, span.y), span.length, Fade(source, WeightOf(span.coverage)));
  });
}

void Canvas::FillMask(const Mask& mask, int dx, int dy, Colour colour) {
  const IntRect area = mask.bounds().Offset(dx, dy).Intersection(state_.clip);
  const Pixel source = Premultiply(colour);
  const Mask* clip = ClipMask();
  for (int y = area.top; y < area.bottom; ++y) {
    const uint8_t* coverage = mask.At(area.left - dx, y - dy);
    if (clip == nullptr) {
      BlendColour(&target_.At(area.left, y), area.width(), source, coverage);
      continue;
    }
    for (int x = area.left; x < area.right; ++x) {
      const uint8_t visible = MultiplyAlpha(*coverage++, *clip->At(x, y));
      target_.At(x, y) = Over(Fade(source, WeightOf(visible)), target_.At(x, y));
    }
  }
}

void Canvas::NoteOpaque(const IntRect& area) {
  if (ClipMask() == nullptr && area == target_.bounds()) target_.set_opaque(true);
}

}  // namespace gfx
