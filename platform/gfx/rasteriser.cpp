#include "platform/gfx/rasteriser.h"

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <freetype/ftstroke.h>

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

namespace gfx {
namespace {

constexpr uint8_t kFullCoverage = 255;
constexpr uint8_t kHalfCoverage = 128;
constexpr FT_Fixed kMitreLimit = 4 << 16;
constexpr int kCoordinateLimit = INT16_MAX * kSubpixels;

// Without anti-aliasing, an edge through the middle of a pixel would be a toss-up. This settles it downwards and
// rightwards, so that a stroke keeps its width.
constexpr int kTieBreak = 2;

// Below every lifetime: faces of every lifetime are made from it, and FreeType would take them along if it went.
constinit FT_Library library = nullptr;

FT_Pos ToSubpixels(float value) { return std::clamp(Round(value * kSubpixels), -kCoordinateLimit, kCoordinateLimit); }

char TagOf(Path::NodeKind kind) {
  if (kind == Path::NodeKind::kOnCurve) return FT_CURVE_TAG_ON;
  return kind == Path::NodeKind::kQuadControl ? FT_CURVE_TAG_CONIC : FT_CURVE_TAG_CUBIC;
}

// An FT_Outline with its storage.
class Outline {
 public:
  Outline(size_t points, size_t contours) : points_(points), tags_(points), contour_ends_(contours) {
    outline_.points = points_.data();
    outline_.tags = tags_.data();
    outline_.contours = contour_ends_.data();
  }

  // A contour that FreeType's 16-bit counts cannot hold is left out.
  void AddContour(std::span<const Path::Node> nodes) {
    if (nodes.size() > static_cast<size_t>(FT_OUTLINE_POINTS_MAX - outline_.n_points)) return;
    for (const Path::Node& node : nodes) {
      outline_.points[outline_.n_points] = {ToSubpixels(node.point.x), ToSubpixels(node.point.y)};
      outline_.tags[outline_.n_points++] = TagOf(node.kind);
    }
    outline_.contours[outline_.n_contours++] = static_cast<short>(outline_.n_points - 1);
  }

  FT_Outline* get() { return &outline_; }

 private:
  std::vector<FT_Vector> points_;
  std::vector<char> tags_;
  std::vector<short> contour_ends_;
  FT_Outline outline_{};
};

template <typename Visitor>
void ForEachContour(const Path& path, Visitor visit) {
  size_t begin = 0;
  for (const Path::Contour& contour : path.contours()) {
    visit(path.nodes().subspan(begin, contour.end - begin), contour.closed);
    begin = contour.end;
  }
}

// Receives the segments of an FT_Outline.
struct PathBuilder {
  Path& path;
  Matrix matrix;

  Point Map(const FT_Vector* point) const {
    return matrix.Map({static_cast<float>(point->x), static_cast<float>(point->y)});
  }

  template <auto kSegment, typename... Vectors>
  static int Add(void* context, Vectors... points) {
    const auto& builder = *static_cast<PathBuilder*>(context);
    (builder.path.*kSegment)(builder.Map(points)...);
    return 0;
  }
};

constexpr FT_Outline_Funcs kPathBuilderFunctions = {
    .move_to = [](auto to, void* context) { return PathBuilder::Add<&Path::MoveTo>(context, to); },
    .line_to = [](auto to, void* context) { return PathBuilder::Add<&Path::LineTo>(context, to); },
    .conic_to = [](auto a, auto to, void* context) { return PathBuilder::Add<&Path::QuadTo>(context, a, to); },
    .cubic_to = [](auto a, auto b, auto to,
                   void* context) { return PathBuilder::Add<&Path::CubicTo>(context, a, b, to); },
    .shift = 0,
    .delta = 0,
};

struct SpanReceiver {
  bool anti_alias;
  const std::function<void(const Span&)>& sink;

  static void Receive(int y, int count, const FT_Span* spans, void* context) {
    const auto& receiver = *static_cast<SpanReceiver*>(context);
    for (const FT_Span& span : std::span(spans, static_cast<size_t>(count))) {
      if (!receiver.anti_alias && span.coverage < kHalfCoverage) continue;
      receiver.sink({span.x, y, span.len, receiver.anti_alias ? span.coverage : kFullCoverage});
    }
  }
};

}  // namespace

FT_Library FreeTypeLibrary() {
  if (library == nullptr && FT_Init_FreeType(&library) != FT_Err_Ok) library = nullptr;
  return library;
}

void AppendOutline(Path& path, FT_Outline& outline, const Matrix& matrix) {
  PathBuilder builder{path, matrix * Matrix::Scaling(1.0f / kSubpixels, 1.0f / kSubpixels)};
  FT_Outline_Decompose(&outline, &kPathBuilderFunctions, &builder);
}

Path StrokeOutline(const Path& path, float width, LineCap cap) {
  FT_Stroker stroker = nullptr;
  if (FT_Stroker_New(FreeTypeLibrary(), &stroker) != FT_Err_Ok) return {};
  FT_Stroker_Set(stroker, ToSubpixels(width / 2),
                 cap == LineCap::kButt ? FT_STROKER_LINECAP_BUTT : FT_STROKER_LINECAP_SQUARE,
                 FT_STROKER_LINEJOIN_MITER_FIXED, kMitreLimit);

  Path result;
  ForEachContour(path, [&](std::span<const Path::Node> nodes, bool closed) {
    Outline centre(nodes.size(), 1);
    centre.AddContour(nodes);
    FT_UInt points = 0;
    FT_UInt contours = 0;
    if (FT_Stroker_ParseOutline(stroker, centre.get(), !closed) != FT_Err_Ok ||
        FT_Stroker_GetCounts(stroker, &points, &contours) != FT_Err_Ok || points == 0 ||
        points > FT_OUTLINE_POINTS_MAX) {
      return;
    }
    Outline edges(points, contours);
    FT_Stroker_Export(stroker, edges.get());
    AppendOutline(result, *edges.get(), Matrix{});
  });
  FT_Stroker_Done(stroker);
  return result;
}

void Rasterise(const Path& path, const IntRect& clip, bool anti_alias, const std::function<void(const Span&)>& sink) {
  // The scan converter's work grows with the clip, not with the shape.
  const IntRect area = RoundOut(path.Bounds()).Outset(1).Intersection(clip);
  if (area.empty()) return;

  Outline outline(path.nodes().size(), path.contours().size());
  ForEachContour(path, [&](std::span<const Path::Node> nodes, bool) { outline.AddContour(nodes); });
  if (!anti_alias) FT_Outline_Translate(outline.get(), kTieBreak, kTieBreak);

  SpanReceiver receiver{anti_alias, sink};
  FT_Raster_Params params{};
  params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
  params.gray_spans = SpanReceiver::Receive;
  params.user = &receiver;
  params.clip_box = {.xMin = area.left, .yMin = area.top, .xMax = area.right, .yMax = area.bottom};
  FT_Outline_Render(FreeTypeLibrary(), outline.get(), &params);
}

Mask RasteriseMask(const Path& path, const IntRect& bounds, bool anti_alias) {
  Mask mask(bounds);
  Rasterise(path, mask.bounds(), anti_alias,
            [&mask](const Span& span) { std::fill_n(mask.At(span.x, span.y), span.length, span.coverage); });
  return mask;
}

}  // namespace gfx
