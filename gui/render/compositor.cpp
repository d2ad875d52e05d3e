#include "gui/render/compositor.h"

#include "platform/gfx/blur.h"

namespace gui {
namespace {

CView* ChildLeadingTo(const CView& parent, CView* descendant) {
  while (descendant->GetParent() != &parent) descendant = descendant->GetParent();
  return descendant;
}

}  // namespace

void Compositor::Composite(CView& root, gfx::Bitmap& target, const gfx::IntRect& area) {
  Compositor compositor(target);
  compositor.canvas_.ClipRect(gfx::ToRect(area));
  compositor.cover_ = compositor.FindCover(root, {}, area);
  if (compositor.cover_ == nullptr) compositor.canvas_.DrawColour(gfx::kBlack);
  compositor.Compose(root, {.corner = {}, .wanted = area});
}

// Pages pile up on the desktop. This is what keeps those underneath from costing time or memory.
CView* Compositor::FindCover(CView& view, Position corner, const gfx::IntRect& area) const {
  if (view.IsOffScreen(corner, screen_)) return nullptr;
  if (view.alpha_ != gfx::kOpaque || view.rotation_ != 0 || view.flatten_) return nullptr;
  const bool spans_area = view.BoundsAt(corner).Contains(area);
  if (view.clip_ && !spans_area) return nullptr;

  const CView::ShownChildren shown = view.FindShownChildren(corner, screen_);
  for (CView* child = shown.last; child != nullptr; child = shown.Before(child)) {
    if (CView* cover = FindCover(*child, corner + child->OffsetInParent(), area)) return cover;
  }
  if (!spans_area || !view.has_content_ || view.colour_matrix_) return nullptr;
  if (gfx::AlphaOf(view.background_) == gfx::kOpaque) return &view;
  if (view.PaintsStraight()) return nullptr;
  const gfx::Bitmap* picture = view.Draw();
  return picture != nullptr && picture->opaque() ? &view : nullptr;
}

void Compositor::Compose(CView& view, Context context) {
  if (view.IsOffScreen(context.corner, screen_)) return;
  if (view.blur_behind_ && cover_ == nullptr) gfx::BoxBlur(canvas_.bitmap());

  const gfx::IntRect bounds = view.BoundsAt(context.corner);
  context.alpha = static_cast<uint8_t>(context.alpha * view.alpha_ / gfx::kOpaque);
  if (view.clip_) context.wanted = context.wanted.Intersection(bounds);
  if (context.wanted.empty() || context.alpha == 0) return;

  std::optional<gfx::ScopedSave> saved;
  if (view.clip_ || view.rotation_ != 0) saved.emplace(canvas_);
  if (view.clip_) canvas_.ClipRect(gfx::ToRect(bounds));
  if (view.rotation_ != 0) {
    const Position pivot = context.corner + view.pivot_;
    canvas_.Rotate(static_cast<float>(view.rotation_), {static_cast<float>(pivot.x), static_cast<float>(pivot.y)});
    const gfx::Matrix turn_back = *view.RotationAt(context.corner).Inverse();
    context.wanted = gfx::RoundOut(turn_back.MapRect(gfx::ToRect(context.wanted))).Outset(1);
  }
  if (view.flatten_) {
    DrawFlattened(view, context);
  } else {
    ComposeContents(view, context);
  }
}

void Compositor::ComposeContents(CView& view, const Context& context) {
  if (cover_ == &view) cover_ = nullptr;
  if (cover_ == nullptr) DrawOwnPicture(view, context);
  const CView::ShownChildren shown = view.FindShownChildren(context.corner, screen_);
  CView* child = cover_ != nullptr ? ChildLeadingTo(view, cover_) : shown.first;
  for (; child != nullptr; child = shown.After(child)) {
    Compose(*child, {context.corner + child->OffsetInParent(), context.wanted, context.alpha});
  }
}

void Compositor::DrawOwnPicture(CView& view, const Context& context) {
  const gfx::IntRect bounds = view.BoundsAt(context.corner);
  if (!view.has_content_ || !bounds.Intersects(context.wanted)) return;
  // Translucent, the picture needs a surface, or its overlapping parts would show through one another.
  if (context.alpha == gfx::kOpaque && view.PaintsStraight()) return view.PaintStraight(canvas_, bounds);
  if (const gfx::Bitmap* picture = view.Draw()) {
    canvas_.DrawBitmap(*picture, bounds.left, bounds.top, {context.alpha, view.colour_matrix_.get()});
  } else if (const uint8_t alpha = gfx::MultiplyAlpha(gfx::AlphaOf(view.background_), context.alpha); alpha != 0) {
    canvas_.DrawRect(gfx::ToRect(bounds),
                     {.colour = gfx::WithAlpha(view.background_, alpha), .anti_alias = view.rotation_ != 0});
  }
}

void Compositor::DrawFlattened(CView& view, const Context& context) {
  if (!view.BoundsAt(context.corner).Intersects(context.wanted)) return;
  if (!view.flattened_ || !view.flattened_valid_) {
    if (!view.EnsureBitmap(view.flattened_)) return;
    view.flattened_valid_ = true;
    view.flattened_->Erase(gfx::kTransparent);
    Compositor(*view.flattened_).ComposeContents(view, {.corner = {}, .wanted = view.flattened_->bounds()});
  }
  canvas_.DrawBitmap(*view.flattened_, context.corner.x, context.corner.y, {.alpha = context.alpha});
}

}  // namespace gui
