// The canvas's state, shapes and text. Bitmaps are drawn in canvas_bitmaps.cpp.
#include "platform/gfx/canvas.h"

#include <algorithm>
#include <array>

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
  DrawPath(Path::RoundRectangle(rect, radius), paint);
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
