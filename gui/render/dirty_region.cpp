#include "gui/render/dirty_region.h"

namespace gui {

void DirtyRegion::Add(gfx::IntRect area, const gfx::IntRect& screen) {
  area = area.Intersection(screen);
  if (area.empty()) return;
  for (size_t i = 0; i < count_;) {
    if (!rects_[i].Intersects(area)) {
      ++i;
      continue;
    }
    // Having grown, the area may now reach rectangles that it missed before.
    area = area.Union(rects_[i]);
    rects_[i] = rects_[--count_];
    i = 0;
  }
  if (count_ == kCapacity) {
    count_ = 0;
    area = screen;
  }
  rects_[count_++] = area;
}

}  // namespace gui
