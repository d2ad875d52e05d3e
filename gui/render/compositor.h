// Puts the pictures of a view tree together, back to front. A view is painted only when some of it is about to be seen.
#pragma once

#include <cstdint>

#include "gui/render/view.h"
#include "platform/gfx/canvas.h"

namespace gui {

class Compositor {
 public:
  // Makes `area` of `target` show the tree under `root`, over black.
  static void Composite(CView& root, gfx::Bitmap& target, const gfx::IntRect& area);

 private:
  // What a view inherits from its ancestors.
  struct Context {
    Position corner;
    gfx::IntRect wanted;  // All that can show, before any rotation.
    uint8_t alpha = gfx::kOpaque;
  };

  explicit Compositor(gfx::Bitmap& target) : canvas_(target), screen_(target.bounds()) {}

  CView* FindCover(CView& view, Position corner, const gfx::IntRect& area) const;
  void Compose(CView& view, Context context);
  void ComposeContents(CView& view, const Context& context);
  void DrawOwnPicture(CView& view, const Context& context);
  void DrawFlattened(CView& view, const Context& context);

  gfx::Canvas canvas_;
  gfx::IntRect screen_;
  // The topmost view that hides all that lies beneath it in the area. Nothing is drawn until the walk gets there.
  CView* cover_ = nullptr;
};

}  // namespace gui
