/*
 * Divides the screen's size by the design size.
 */
#include "gui/core/layout_scale.h"

#include "gui/render/frame_buffer.h"

namespace gui {
namespace {

// Without a positive size the scale is 1; a height of 1536 over 768 gives 2.
float Scale(int actual, int designed) {
  return actual > 0 ? static_cast<float>(actual) / static_cast<float>(designed) : 1.0f;
}

}  // namespace

float LayoutScaleX() { return Scale(CFrameBuffer::Instance().GetWidth(), kDesignWidth); }
float LayoutScaleY() { return LayoutScaleYFor(CFrameBuffer::Instance().GetHeight()); }
float LayoutScaleYFor(int height) { return Scale(height, kDesignHeight); }

}  // namespace gui
