#include "gui/render/render_root.h"

#include <algorithm>
#include <utility>

#include "gui/render/compositor.h"
#include "gui/render/frame_buffer.h"
#include "platform/base/lifetime.h"

namespace gui {

CRenderRoot& CRenderRoot::Instance() { return StateOf<Lifetime::kSession, CRenderRoot>(); }

CView& CRenderRoot::Open(gfx::Bitmap screen) {
  screen_ = std::move(screen);
  root_ = MakeRef<CView>();
  root_->SetSize(screen_->width(), screen_->height());
  return *root_;
}

void CRenderRoot::NoteBlurringView(CView& view) {
  std::erase_if(blurring_views_, [&](const Weak<CView>& known) { return !known || known.get() == &view; });
  blurring_views_.emplace_back(&view);
}

bool CRenderRoot::IsBlurShown() const {
  return std::any_of(blurring_views_.begin(), blurring_views_.end(),
                     [](const Weak<CView>& view) { return view && view->BlursBehind() && view->IsOnScreen(); });
}

void CRenderRoot::Render() {
  if (dirty_.empty()) return;
  const bool was_blurred = std::exchange(blurred_, IsBlurShown());
  if (was_blurred || blurred_) InvalidateScreen();

  // What painting invalidates is left for the next pass.
  const DirtyRegion region = std::exchange(dirty_, {});
  for (const gfx::IntRect& area : region.rects()) Compositor::Composite(*root_, *screen_, area);
  CFrameBuffer::Instance().FlushRects(region.rects(), *screen_);
}

}  // namespace gui
