// Turns paths into coverage, with FreeType's scan converter and stroker. Paths are in device pixels here.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/gfx/geometry.h"
#include "platform/gfx/mask.h"
#include "platform/gfx/path.h"

struct FT_LibraryRec_;
struct FT_Outline_;

namespace gfx {

// FreeType counts in 1/64 pixel.
inline constexpr int kSubpixels = 64;

// The one instance of FreeType, started on first use. Null when that fails.
FT_LibraryRec_* FreeTypeLibrary();

// Adds the contours of `outline`, taken from subpixels to pixels and then through `matrix`.
void AppendOutline(Path& path, FT_Outline_& outline, const Matrix& matrix);

enum class LineCap : uint8_t { kButt, kSquare };

// The shape to fill in order to stroke `path`. Joins are mitred.
Path StrokeOutline(const Path& path, float width, LineCap cap);

// `length` pixels from (x, y) rightwards, all covered alike.
struct Span {
  int x;
  int y;
  int length;
  uint8_t coverage;
};

// Reports the covered spans within `clip`. Without anti-aliasing a pixel is covered whole or not at all.
void Rasterise(const Path& path, const IntRect& clip, bool anti_alias, const std::function<void(const Span&)>& sink);

Mask RasteriseMask(const Path& path, const IntRect& bounds, bool anti_alias);

}  // namespace gfx
