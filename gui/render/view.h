// A node of the view tree: a rectangle, its children, its cached picture, and the component that paints it and handles
// its input. Setters only note what changed; the render root repaints it on the next pass of the loop.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "gui/core/events.h"
#include "gui/core/update_list.h"
#include "gui/render/layout_manager.h"
#include "platform/base/guid.h"
#include "platform/base/key_action.h"
#include "platform/base/ref.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/paint.h"

namespace gfx {
class Canvas;
}  // namespace gfx

namespace gui {

class CComponent;

// Where a view stands in its parent. With kNone it stays where it is put.
enum class Align : uint8_t { kStart, kCentre, kEnd, kNone };

// A listener hears every event that shares a bit with its mask. The last two have no bit of their own: whoever listens
// for kRaised also hears changes of x, whoever listens for kRelaidOut changes of y, and both hear redraw requests.
using ViewEvents = uint32_t;
inline constexpr ViewEvents kXChanged = 1;
inline constexpr ViewEvents kYChanged = 2;
inline constexpr ViewEvents kWidthChanged = 4;
inline constexpr ViewEvents kHeightChanged = 8;
inline constexpr ViewEvents kRedrawRequested = 16;
inline constexpr ViewEvents kRaised = kRedrawRequested | kXChanged;
inline constexpr ViewEvents kRelaidOut = kRedrawRequested | kYChanged;

// A view owns its children and its component. A Ref to a view therefore keeps all three alive, even after the view has
// left the tree.
class CView final : public RefCounted {
 public:
  // For `for (CView& child : view.Children())`. The loop must not add, remove or reorder children.
  class ChildRange {
   public:
    explicit ChildRange(CView* child) : child_(child) {}
    ChildRange begin() const { return *this; }
    ChildRange end() const { return ChildRange(nullptr); }
    CView& operator*() const { return *child_; }
    void operator++() { child_ = child_->GetNextSibling(); }
    bool operator==(const ChildRange&) const = default;

   private:
    CView* child_;
  };

  CView();
  ~CView() override;

  // --- The tree. Children are drawn first to last.

  // A new plain view on top of the other children, in this view's foreground colour.
  CView& AddChild();
  CView& AddChild(Ref<CView> child);
  // Makes `child` an item of this view's layout. Create() does so for components.
  void NotifyChildAdded(CView& child);
  // Destroys `child` unless somebody holds it.
  void RemoveChild(CView& child);
  void RemoveFromParent();

  void Raise();
  void Lower();
  // Puts these children last, in this order.
  void ReorderChildren(std::span<CView* const> order);

  CView* GetParent() const { return parent_; }
  CView* GetFirstChild() const { return first_child_.get(); }
  CView* GetLastChild() const { return last_child_; }
  CView* GetNextSibling() const { return next_sibling_.get(); }
  CView* GetPreviousSibling() const { return previous_sibling_; }
  ChildRange Children() const { return ChildRange(GetFirstChild()); }
  bool IsInside(const CView& ancestor) const;

  CComponent* GetComponent() const { return component_.get(); }
  void SetComponent(Ref<CComponent> component);
  // The nearest proper ancestor that has a component.
  CView* FindComponentAncestor() const;
  // The nearest proper ancestor that clips, else the root.
  CView* FindClipAncestor() const;

  uint32_t GetId() const { return id_; }
  void SetId(uint32_t id) { id_ = id; }
  // Depth first, beginning with this view.
  CView* FindById(uint32_t id);

  // --- Geometry. A setter that changes nothing only calls the component's hook.

  int GetX() const { return position_.x; }
  int GetY() const { return position_.y; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  Position GetPosition() const { return position_; }
  void SetX(int x);
  void SetY(int y);
  void SetWidth(int width);
  void SetHeight(int height);
  void SetPosition(Position position);
  void SetSize(int width, int height);

  // On the screen.
  Position GetAbsPosition() const;
  int GetAbsX() const { return GetAbsPosition().x; }
  int GetAbsY() const { return GetAbsPosition().y; }
  gfx::IntRect GetBounds() const;
  bool ContainsPoint(int x, int y) const { return GetBounds().Contains(x, y); }
  // Whether some of it lies within the screen, and neither it nor an ancestor is hidden.
  bool IsOnScreen() const;

  // The topmost, deepest view at a point of the screen. With `responsive_only`, descendants that are not pointer
  // responsive are passed over.
  CView* HitTest(int x, int y, bool responsive_only);

  // Positions count from the parent, unless a view is given another origin or takes its parent's child origin.
  void SetOrigin(CView* origin);
  void SetChildOrigin(CView* origin) { child_origin_ = origin; }
  void SetKeepOwnOrigin(bool keep) { keep_own_origin_ = keep; }

  // --- Layout.

  template <typename Layout, typename... Args>
  Layout& SetLayout(Args&&... args) {
    layout_ = std::make_unique<Layout>(std::forward<Args>(args)...);
    for (CView& child : Children()) layout_->NoteChild(child);
    return static_cast<Layout&>(*layout_);
  }
  LayoutManager* GetLayout() const { return layout_.get(); }
  // Has the layout arrange the children.
  void Relayout();
  // Applies the fit flags.
  void LayoutChildren();

  // A pinned view: layouts leave it where it is, and moving it does not disturb its siblings.
  bool HasNoParentRelayout() const { return no_parent_relayout_; }
  void SetNoParentRelayout(bool pinned) { no_parent_relayout_ = pinned; }

  // The size follows the right and bottom edges of the visible children; a label's follows its text.
  bool FitsToChildren() const { return fit_to_children_; }
  bool FitsWidth() const { return fit_width_; }
  bool FitsHeight() const { return fit_height_; }
  void SetFitToChildren(bool fit) { fit_to_children_ = fit; }
  void SetFitWidth(bool fit) { fit_width_ = fit; }
  void SetFitHeight(bool fit) { fit_height_ = fit; }
  // Added to a fitted width.
  void SetInsets(int left, int right) { insets_ = left + right; }

  // Applied at once, and whenever this view or its parent is resized.
  Align GetHAlign() const { return h_align_; }
  Align GetVAlign() const { return v_align_; }
  void SetHAlign(Align align);
  void SetVAlign(Align align);
  int GetMarginX() const { return margin_.x; }
  int GetMarginY() const { return margin_.y; }
  void SetMarginX(int margin) { margin_.x = margin; }
  void SetMarginY(int margin) { margin_.y = margin; }

  // With `keep`, every resize is followed by KeepInsideClipAncestor().
  void SetKeepInside(bool keep) { keep_inside_ = keep; }
  void KeepInsideClipAncestor();

  // --- Appearance. A view that is hidden or wholly off the screen shows none of its children either.

  bool IsVisible() const { return visible_; }
  void SetVisible(bool visible);
  bool ClipsChildren() const { return clip_; }
  void SetClipChildren(bool clip);

  uint8_t GetAlpha() const { return alpha_; }
  void SetAlpha(uint8_t alpha);
  uint8_t GetEffectiveAlpha() const;

  // Degrees clockwise about the pivot, which counts from the view's top left corner.
  int GetRotation() const { return rotation_; }
  void SetRotation(int degrees);
  void SetPivot(Position pivot);

  // A view is painted only if it has content. The colour, frame and image setters below see to that.
  void SetHasContent(bool has_content);
  gfx::Colour GetBackgroundColour() const { return background_; }
  void SetBackgroundColour(gfx::Colour colour);
  gfx::Colour GetForegroundColour() const { return foreground_; }
  void SetForegroundColour(gfx::Colour colour);

  // The component reads these as it paints.
  bool IsShadowEnabled() const { return shadow_; }
  bool IsBorderEnabled() const { return border_; }
  bool IsFillEnabled() const { return fill_; }
  void SetShadowEnabled(bool enabled) { SetPaintFlag(shadow_, enabled); }
  void SetBorderEnabled(bool enabled) { SetPaintFlag(border_, enabled); }
  void SetFillEnabled(bool enabled) { SetPaintFlag(fill_, enabled); }
  gfx::BlurStyle GetBlurStyle() const { return blur_style_; }
  void SetBlurStyle(gfx::BlurStyle style) { blur_style_ = style; }
  // How far around the view the screen is refreshed along with it.
  void SetShadowSize(int size);

  // The image is stretched over the view, once SetShowImage() has switched it on. A missing one draws nothing.
  const gfx::Bitmap* GetImage() const { return image_; }
  void SetImageById(const Guid& source, uint16_t id);
  void SetImagePath(std::string_view path);
  // `pixels` have the view's size. They replace the image that `key` stood for, so a key belongs to one view.
  void SetImagePixels(const Guid& key, std::span<const gfx::Pixel> pixels);
  void SetShowImage(bool show) { SetPaintFlag(show_image_, show); }

  // Magnifies what is painted, within the same bounds.
  void SetScale(float scale);
  void SetColourMatrix(const std::optional<gfx::ColourMatrix>& matrix);
  // The view and its descendants are kept as one picture, and so fade as one.
  void SetFlatten(bool flatten);
  // Blurs all of the screen that lies beneath the view.
  bool BlursBehind() const { return blur_behind_; }
  void SetBlurBehind(bool blur);
  // A promise to paint every pixel opaquely. An opaque background or image needs none.
  void SetOpaque(bool opaque) { opaque_ = opaque; }
  // Each painting goes over the last one.
  void SetKeepContents(bool keep) { keep_contents_ = keep; }

  // --- Drawing.

  // What the view paints has changed.
  void MarkDirty();
  bool IsDirty() const { return dirty_; }
  // The screen under the view and its descendants is composed again, from the pictures they have.
  void Invalidate();

  // Whether the view's picture is painted straight onto the screen rather than kept: see CComponent::PaintsStraight().
  bool PaintsStraight() const;
  // The cached picture. A view has one only after it was seen, and only if it is more than a plain colour or is
  // painted straight.
  const gfx::Bitmap* GetSurface() const { return surface_ ? &*surface_ : nullptr; }
  // For painting directly, together with SetKeepContents(). Empty when memory is short.
  std::span<gfx::Pixel> GetSurfacePixels();
  // Frees the cached pictures of the view and its descendants.
  void DropSurfaces();

  // --- Listeners. They run in the next flush of the update list.

  void AddListener(Ref<CUpdateNode> listener, ViewEvents mask);
  void RemoveListener(const CUpdateNode& listener);
  void NotifyListeners(ViewEvents events);

  // --- Focus.

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsFocusable() const { return focusable_; }
  void SetFocusable(bool focusable) { focusable_ = focusable; }
  // While this view has the focus, keys go to the one after it in the focus list.
  bool ForwardsKeys() const { return key_forward_; }
  void SetKeyForward(bool forward) { key_forward_ = forward; }

  // The first view that can take the focus, from `start` (which may be null) on through its siblings. Within each, the
  // linked view is tried before the children.
  static CView* FindFocusableForward(CView* start);
  static CView* FindFocusableBackward(CView* start);

  // In a container, the item that last held the focus.
  CView* GetLinkedView() const { return linked_view_.get(); }
  void SetLinkedView(CView* view) { linked_view_ = view; }
  // Where the chain of linked views ends; null without a linked view.
  CView* GetLinkEnd() const;
  // In a view that tracks it, moves the mark to the present link end.
  void MarkLinkEnd();
  void SetTracksLinkEnd(bool tracks) { tracks_link_end_ = tracks; }
  bool IsMarked() const { return marked_; }

  // --- Events. Each goes to the component, and the view stays alive until the component has returned.

  bool IsPointerResponsive() const { return pointer_responsive_; }
  void SetPointerResponsive(bool responsive) { pointer_responsive_ = responsive; }

  // Without a component, these go to the parent,
  void OnPointerDown(const PointerEvent& event);
  void OnPointerUp(const PointerEvent& event);
  void OnReleaseElsewhere(const PointerEvent& event);
  void OnPointerEnter(const PointerEvent& event);
  void OnPointerLeave(const PointerEvent& event);
  // and these nowhere.
  void OnClick(const PointerEvent& event);
  void OnOtherButton(const PointerEvent& event);
  void OnDrag(const PointerEvent& event);
  bool OnKey(KeyAction action);
  void OnFocusGained();
  void OnFocusLost();
  void OnTimer(uint32_t timer_id);
  void Notify(NotifyCode code);

  // Notifies FindComponentAncestor().
  void NotifyAncestor(NotifyCode code);
  // Notifies this view, then all its descendants.
  void Broadcast(NotifyCode code);

 private:
  friend class Compositor;

  struct Listener {
    Ref<CUpdateNode> node;
    ViewEvents mask;
  };
  // The stretch of children outside of which none is on the screen.
  struct ShownChildren {
    gfx::IntRect screen;  // In this view's coordinates.
    CView* first = nullptr;
    CView* last = nullptr;

    CView* After(const CView* child) const { return child != last ? child->GetNextSibling() : nullptr; }
    CView* Before(const CView* child) const { return child != first ? child->GetPreviousSibling() : nullptr; }
  };
  using Hook = void (CComponent::*)();

  void Link(Ref<CView> child, CView* before);
  Ref<CView> Unlink(CView& child);
  void Restack(CView& child, CView* before);

  Position OffsetInParent() const;
  gfx::IntRect BoundsAt(Position corner) const { return gfx::IntRect::FromXywh(corner.x, corner.y, width_, height_); }
  bool IsOffScreen(Position corner, const gfx::IntRect& screen) const;
  ShownChildren FindShownChildren(Position corner, const gfx::IntRect& screen);
  CView* HitTestAt(Position corner, Position point, bool responsive_only);
  void Move(Position position, ViewEvents coordinates);
  void Resize(int& extent, int value, ViewEvents event, Hook hook);
  void ApplyAlignment();
  void OnChildGeometryChanged(bool relayout);
  void OnChildShownOrGone();

  // For a property that decides where, or whether, the view and its descendants appear. Returns whether it changed.
  template <typename T>
  bool ChangePlacement(T& field, T value) {
    if (field == value) return false;
    Invalidate();
    field = value;
    if (parent_ != nullptr) parent_->shown_children_.reset();
    Invalidate();
    return true;
  }
  // For a property that the view's own picture depends on.
  template <typename T>
  void ChangePicture(T& field, T value) {
    if (std::exchange(field, value) != value) MarkDirty();
  }
  void SetPaintFlag(bool& flag, bool value);
  gfx::IntRect Extent(Position corner, const gfx::IntRect& screen);
  gfx::IntRect AsComposed(gfx::IntRect area) const;
  void InvalidateArea(gfx::IntRect area);
  gfx::Matrix RotationAt(Position corner) const;
  const gfx::Bitmap* Draw();
  // `erased` when the surface is new, and already holds the background.
  void PaintSurface(bool erased);
  // `bounds` are where the view stands on the canvas.
  void PaintStraight(gfx::Canvas& canvas, const gfx::IntRect& bounds);
  // A new bitmap is filled with `colour`.
  bool EnsureBitmap(std::optional<gfx::Bitmap>& bitmap, gfx::Colour colour = gfx::kTransparent);

  void SetMarked(bool marked);
  void CallComponent(Hook hook);
  void Route(const PointerEvent& event, void (CComponent::*handler)(const PointerEvent&), bool climbs);

  CView* parent_ = nullptr;
  Ref<CView> first_child_;
  CView* last_child_ = nullptr;
  Ref<CView> next_sibling_;
  CView* previous_sibling_ = nullptr;
  std::optional<ShownChildren> shown_children_;
  Ref<CComponent> component_;
  std::unique_ptr<LayoutManager> layout_;
  std::vector<Listener> listeners_;
  uint32_t id_ = 0;

  Position position_;
  int width_ = 0;
  int height_ = 0;
  Position margin_;
  int insets_ = 0;
  Weak<CView> origin_;
  Weak<CView> child_origin_;
  Align h_align_ = Align::kNone;
  Align v_align_ = Align::kNone;
  bool keep_own_origin_ = false;
  bool is_origin_ = false;  // Of some view that need not be a descendant.
  bool no_parent_relayout_ = false;
  bool fit_to_children_ = false;
  bool fit_width_ = false;
  bool fit_height_ = false;
  bool keep_inside_ = false;
  bool arranging_ = false;
  bool arrangement_moved_child_ = false;

  gfx::Colour background_ = gfx::kTransparent;
  gfx::Colour foreground_ = gfx::kTransparent;
  const gfx::Bitmap* image_ = nullptr;
  std::unique_ptr<gfx::ColourMatrix> colour_matrix_;
  Position pivot_;
  int rotation_ = 0;
  int shadow_size_ = 0;
  float scale_ = 1;
  uint8_t alpha_ = gfx::kOpaque;
  gfx::BlurStyle blur_style_ = gfx::BlurStyle::kNormal;
  bool visible_ = true;
  bool clip_ = false;
  bool has_content_ = false;
  bool shadow_ = false;
  bool border_ = true;
  bool fill_ = true;
  bool show_image_ = false;
  bool flatten_ = false;
  bool blur_behind_ = false;
  bool opaque_ = false;
  bool keep_contents_ = false;

  std::optional<gfx::Bitmap> surface_;
  std::optional<gfx::Bitmap> flattened_;
  bool dirty_ = false;
  bool flattened_valid_ = false;
  bool holds_bitmaps_ = false;  // It or a descendant may: saves searching the rows that were never shown.

  Weak<CView> linked_view_;
  Weak<CView> marked_view_;
  bool enabled_ = false;
  bool focusable_ = false;
  bool key_forward_ = false;
  bool tracks_link_end_ = false;
  bool marked_ = false;
  bool pointer_responsive_ = false;
};

}  // namespace gui
