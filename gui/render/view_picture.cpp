// What views look like: their cached pictures, and which part of the screen each change puts out of date.
#include "gui/image/image_cache.h"
#include "gui/render/component.h"
#include "gui/render/render_root.h"
#include "gui/render/view.h"
#include "platform/gfx/canvas.h"

namespace gui {

void CView::SetVisible(bool visible) {
  if (!ChangePlacement(visible_, visible)) return;
  if (!visible) DropSurfaces();
  NotifyListeners(kRedrawRequested);
  if (layout_) Relayout();
  if (parent_ != nullptr) parent_->OnChildShownOrGone();
}

void CView::SetClipChildren(bool clip) { ChangePlacement(clip_, clip); }
void CView::SetAlpha(uint8_t alpha) { ChangePlacement(alpha_, alpha); }
void CView::SetRotation(int degrees) { ChangePlacement(rotation_, degrees); }
void CView::SetPivot(Position pivot) { ChangePlacement(pivot_, pivot); }
void CView::SetShadowSize(int size) { ChangePlacement(shadow_size_, size); }
void CView::SetHasContent(bool has_content) { ChangePlacement(has_content_, has_content); }

void CView::SetFlatten(bool flatten) {
  if (ChangePlacement(flatten_, flatten)) flattened_.reset();
}

void CView::SetBlurBehind(bool blur) {
  if (ChangePlacement(blur_behind_, blur) && blur) CRenderRoot::Instance().NoteBlurringView(*this);
}

uint8_t CView::GetEffectiveAlpha() const {
  return parent_ != nullptr ? static_cast<uint8_t>(parent_->GetEffectiveAlpha() * alpha_ / gfx::kOpaque) : alpha_;
}

void CView::SetBackgroundColour(gfx::Colour colour) {
  SetHasContent(true);
  ChangePicture(background_, colour);
}

void CView::SetForegroundColour(gfx::Colour colour) {
  SetHasContent(true);
  ChangePicture(foreground_, colour);
}

void CView::SetPaintFlag(bool& flag, bool value) {
  if (value) SetHasContent(true);
  ChangePicture(flag, value);
}

void CView::SetScale(float scale) { ChangePicture(scale_, scale); }

void CView::SetColourMatrix(const std::optional<gfx::ColourMatrix>& matrix) {
  colour_matrix_ = matrix ? std::make_unique<gfx::ColourMatrix>(*matrix) : nullptr;
  MarkDirty();
}

void CView::SetImageById(const Guid& source, uint16_t id) {
  ChangePicture(image_, CImageCache::Instance().GetById(source, id));
}

void CView::SetImagePath(std::string_view path) { ChangePicture(image_, CImageCache::Instance().GetByPath(path)); }

void CView::SetImagePixels(const Guid& key, std::span<const gfx::Pixel> pixels) {
  // The new image may well lie where the one it replaces did.
  image_ = CImageCache::Instance().GetFromPixels(pixels, width_, height_, key);
  MarkDirty();
}

void CView::MarkDirty() {
  dirty_ = true;
  flattened_valid_ = false;
  NotifyListeners(kRedrawRequested);
  if (has_content_) InvalidateArea(AsComposed(BoundsAt({})));
}

void CView::Invalidate() { InvalidateArea(Extent(GetAbsPosition(), CRenderRoot::Instance().GetScreenRect())); }

// What the view and its descendants cover, in its own coordinates. `corner` is where it stands on the screen.
gfx::IntRect CView::Extent(Position corner, const gfx::IntRect& screen) {
  if (IsOffScreen(corner, screen)) return {};
  gfx::IntRect extent = BoundsAt({});
  if (!clip_ && !flatten_) {
    const ShownChildren shown = FindShownChildren(corner, screen);
    for (CView* child = shown.first; child != nullptr; child = shown.After(child)) {
      const Position offset = child->OffsetInParent();
      extent = extent.Union(child->Extent(corner + offset, screen).Offset(offset.x, offset.y));
    }
  }
  return AsComposed(extent);
}

gfx::Matrix CView::RotationAt(Position corner) const {
  const Position pivot = corner + pivot_;
  return gfx::Matrix::Rotation(static_cast<float>(rotation_),
                               {static_cast<float>(pivot.x), static_cast<float>(pivot.y)});
}

// Where an area of the view ends up once the view is turned and clipped.
gfx::IntRect CView::AsComposed(gfx::IntRect area) const {
  if (area.empty()) return {};
  // Filtering bleeds by a pixel.
  if (rotation_ != 0) area = gfx::RoundOut(RotationAt({}).MapRect(gfx::ToRect(area.Outset(1)))).Outset(1);
  if (clip_) area = area.Intersection(BoundsAt({}));
  return area.Outset(shadow_size_);
}

// `area` is in the view's own coordinates, and has been through its AsComposed().
void CView::InvalidateArea(gfx::IntRect area) {
  CView* view = this;
  for (; view->parent_ != nullptr; view = view->parent_) {
    if (!view->visible_) return;
    CView& parent = *view->parent_;
    const Position offset = view->OffsetInParent();
    parent.flattened_valid_ = false;
    area = parent.AsComposed(parent.flatten_ ? parent.BoundsAt({}) : area.Offset(offset.x, offset.y));
  }
  CRenderRoot& render_root = CRenderRoot::Instance();
  if (view == render_root.GetRootView()) render_root.InvalidateRect(area);
}

bool CView::EnsureBitmap(std::optional<gfx::Bitmap>& bitmap, gfx::Colour colour) {
  if (!bitmap) bitmap = gfx::Bitmap::Create(width_, height_, colour);
  for (CView* view = this; view != nullptr && !view->holds_bitmaps_; view = view->parent_) view->holds_bitmaps_ = true;
  return bitmap.has_value();
}

std::span<gfx::Pixel> CView::GetSurfacePixels() {
  SetHasContent(true);
  if (!EnsureBitmap(surface_)) return {};
  surface_->set_opaque(opaque_);
  return surface_->pixels();
}

void CView::DropSurfaces() {
  if (!std::exchange(holds_bitmaps_, false)) return;
  surface_.reset();
  flattened_.reset();
  for (CView& child : Children()) child.DropSurfaces();
}

// The view's own picture, painted afresh if it is out of date. Without one, the view is just its background colour.
const gfx::Bitmap* CView::Draw() {
  // Cleared first, for painting may ask for another.
  const bool dirty = std::exchange(dirty_, false);
  if (surface_ && !dirty) return &*surface_;

  if ((!component_ || component_->IsBlank()) && !keep_contents_ && !colour_matrix_) {
    const gfx::Bitmap* image = show_image_ ? image_ : nullptr;
    if (image == nullptr || (image->bounds() == BoundsAt({}) && background_ == gfx::kTransparent && scale_ == 1)) {
      surface_.reset();
      return image;
    }
  }
  const bool fresh = !surface_;
  if (!EnsureBitmap(surface_, background_)) return nullptr;
  PaintSurface(/*erased=*/fresh);
  return GetSurface();
}

bool CView::PaintsStraight() const {
  return component_ && component_->PaintsStraight() && !keep_contents_ && !colour_matrix_ && scale_ == 1 &&
         !(show_image_ && image_ != nullptr);
}

void CView::PaintStraight(gfx::Canvas& canvas, const gfx::IntRect& bounds) {
  dirty_ = false;
  surface_.reset();
  const gfx::ScopedSave saved(canvas);
  canvas.ClipRect(gfx::ToRect(bounds));
  canvas.Translate(static_cast<float>(bounds.left), static_cast<float>(bounds.top));
  if (gfx::AlphaOf(background_) != 0) canvas.DrawRect(gfx::ToRect(BoundsAt({})), {.colour = background_});
  component_->Paint(canvas);
}

void CView::PaintSurface(bool erased) {
  gfx::Canvas canvas(*surface_);
  // A new surface was made in the background's colour, which is also what drawing it over a clear one gives.
  if (!erased && keep_contents_) canvas.DrawColour(background_);
  if (!erased && !keep_contents_) surface_->Erase(background_);
  if (opaque_) surface_->set_opaque(true);
  if (scale_ != 1) canvas.Scale(scale_, scale_);
  if (show_image_ && image_ != nullptr) canvas.DrawBitmapRect(*image_, gfx::ToRect(BoundsAt({})));
  if (component_) component_->Paint(canvas);
}

}  // namespace gui
