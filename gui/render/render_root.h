// Keeps the display in step with the view tree: it collects what has changed, and repaints just that, once in a pass.
#pragma once

#include <optional>
#include <vector>

#include "gui/render/dirty_region.h"
#include "gui/render/view.h"
#include "platform/base/ref.h"
#include "platform/gfx/bitmap.h"

namespace gui {

class CRenderRoot {
 public:
  // The session's: the whole tree goes with the session.
  static CRenderRoot& Instance();

  CRenderRoot() = default;
  CRenderRoot(const CRenderRoot&) = delete;
  CRenderRoot& operator=(const CRenderRoot&) = delete;
  // The tree goes first, while the rest is whole, since a view may still mark the screen out of date as it goes.
  ~CRenderRoot() { root_.reset(); }

  // Takes over the bitmap in which the screen is composed, and makes an empty root view of its size.
  CView& Open(gfx::Bitmap screen);

  // Null until it is opened.
  CView* GetRootView() const { return root_.get(); }
  const gfx::Bitmap* GetScreenBitmap() const { return screen_ ? &*screen_ : nullptr; }
  gfx::IntRect GetScreenRect() const { return screen_ ? screen_->bounds() : gfx::IntRect{}; }

  // The view that gets the keys while none has the focus.
  CView* GetKeyRoot() const { return key_root_.get(); }
  void SetKeyRoot(CView* view) { key_root_ = view; }

  void InvalidateRect(const gfx::IntRect& area) { dirty_.Add(area, GetScreenRect()); }
  void InvalidateScreen() { InvalidateRect(GetScreenRect()); }
  // While such a view shows, a change anywhere repaints everything: a blur cannot be patched.
  void NoteBlurringView(CView& view);

  // Composes what is out of date and copies it to the display.
  void Render();

 private:
  bool IsBlurShown() const;

  Ref<CView> root_;
  Weak<CView> key_root_;
  std::optional<gfx::Bitmap> screen_;
  DirtyRegion dirty_;
  std::vector<Weak<CView>> blurring_views_;
  bool blurred_ = false;
};

}  // namespace gui
