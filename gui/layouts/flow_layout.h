// Puts each child in the first free place in reading order. Pinned children stay where they are, and are flowed around.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "gui/core/events.h"
#include "gui/layouts/ordered_layout.h"
#include "platform/gfx/geometry.h"

namespace gui {

// Besides the placement, this says which keys move the focus within a flow container.
enum class FlowMode : uint8_t {
  kPlain = 0,  // None.
  kArrowsAndTab = 1,
  kArrows = 2,       // Left and Right.
  kRightToLeft = 3,  // The same; the last child stands in the bottom right corner and the others to its left.
};

class CFlowLayout final : public OrderedLayout {
 public:
  // The view's Relayout() applies a change.
  Position margin;
  Position spacing;
  FlowMode mode = FlowMode::kPlain;
  // Called at the end of an arrangement that changed the content height.
  std::function<void()> on_height_changed;

  // Of the last arrangement, with the margin above and below.
  int GetContentHeight() const { return content_height_; }

 private:
  void Arrange(CView& view) override;
  Position FindPlace(const CView& view, const CView& item, std::span<const gfx::IntRect> obstacles) const;
  int MeasureContent() const;

  int content_height_ = 0;
};

}  // namespace gui
