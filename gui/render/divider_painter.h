// A horizontal line that fills its view, in the view's foreground colour.
#pragma once

#include "gui/render/component.h"

namespace gui {

class CDividerPainter final : public CComponent {
 public:
  explicit CDividerPainter(CView& parent) : CComponent(parent) { GetView().SetHasContent(true); }

  void Paint(gfx::Canvas& canvas) override { canvas.DrawColour(GetView().GetForegroundColour()); }
};

}  // namespace gui
