// Draws into a bitmap, source over destination, through a transform and a clip. Drawing never fails: what cannot get
// its scratch memory is left out.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/colour.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/mask.h"
#include "platform/gfx/paint.h"
#include "platform/gfx/path.h"

namespace gfx {

class Canvas {
 public:
  // Cheap enough to make for each paint. The bitmap must stay where it is while the canvas lives.
  explicit Canvas(Bitmap& target) : target_(target), state_{.clip = target.bounds()} {}

  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  Bitmap& bitmap() { return target_; }

  // Save() remembers the transform and the clip; Restore() returns to them. See also ScopedSave.
  void Save();
  void Restore();

  void Translate(float dx, float dy);
  void Scale(float x, float y);
  void Rotate(float degrees, Point pivot);

  // Clips only ever shrink. An upright rectangle is rounded to whole pixels; any other shape is anti-aliased.
  void ClipRect(const Rect& rect);
  void ClipPath(const Path& path);

  // Fills the whole clip.
  void DrawColour(Colour colour);

  void DrawRect(const Rect& rect, const Paint& paint);
  // A radius that is not positive gives a plain rectangle.
  void DrawRoundRect(const Rect& rect, float radius, const Paint& paint);
  void DrawPath(const Path& path, const Paint& paint);

  // Lines are stroked whatever the paint's style.
  void DrawLine(Point from, Point to, const Paint& paint);
  void DrawPolyline(std::span<const Point> points, const Paint& paint);

  // Bitmaps are filtered when scaled or rotated; otherwise they snap to whole pixels and take the fast paths.
  void DrawBitmap(const Bitmap& bitmap, int x, int y, const BitmapPaint& paint = {});
  void DrawBitmapRect(const Bitmap& bitmap, const Rect& destination, const BitmapPaint& paint = {});
  void DrawBitmapRect(const Bitmap& bitmap, const IntRect& source, const Rect& destination,
                      const BitmapPaint& paint = {});

  // One line of text in the paint's typeface and size; `pen` is the left end of its baseline.
  void DrawText(std::u16string_view text, Point pen, const Paint& paint);

 private:
  struct State {
    Matrix matrix = {};
    IntRect clip = {};
    size_t clip_mask_count = 0;  // The last of this many `clip_masks_` shapes the clip.
  };

  const Mask* ClipMask() const;
  // False when it has to be scan converted whole.
  bool DrawStretchedRoundRect(const Rect& rect, float radius, const Paint& paint);
  void FillDeviceRect(const IntRect& rect, Colour colour);
  void FillDevicePath(const Path& path, const Paint& paint);
  void FillMask(const Mask& mask, int dx, int dy, Colour colour);
  void CopyBitmap(const Bitmap& bitmap, const IntRect& source, int x, int y, const BitmapPaint& paint);
  void SampleBitmap(const Bitmap& bitmap, const IntRect& source, const Matrix& to_device, const BitmapPaint& paint);
  void NoteOpaque(const IntRect& area);

  Bitmap& target_;
  State state_;
  std::vector<State> saved_;
  std::vector<Mask> clip_masks_;
};

// Restores a canvas's transform and clip at the end of a scope.
class ScopedSave {
 public:
  explicit ScopedSave(Canvas& canvas) : canvas_(canvas) { canvas_.Save(); }
  ScopedSave(const ScopedSave&) = delete;
  ScopedSave& operator=(const ScopedSave&) = delete;
  ~ScopedSave() { canvas_.Restore(); }

 private:
  Canvas& canvas_;
};

}  // namespace gfx
