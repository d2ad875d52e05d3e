// What is always on the screen: the layer that holds the pages and, above it, the tooltip and the cursor.
#pragma once

#include <cstdint>

#include "gui/render/component.h"
#include "gui/render/tooltip.h"

namespace gui {

// Images of the GUI's own set.
enum class CursorShape : uint16_t { kArrow = 2560, kHand = 2561 };

// Its own view is the page layer.
class CDesktop final : public CComponent {
 public:
  static constexpr ClassRecord kClass{"CDesktop"};

  // There is a desktop for as long as there is a Session.
  static bool Exists();
  static CDesktop& Instance();

  explicit CDesktop(CView& screen_root);

  CTooltip& GetTooltip() const { return tooltip_; }
  CView& GetCursorView() const { return cursor_; }
  void SetCursorShape(CursorShape shape);

 private:
  CTooltip& tooltip_;
  CView& cursor_;
};

}  // namespace gui
