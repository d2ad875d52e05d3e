// The display, as the toolkit sees it: a Graphics Output in a mode that stays as it is.
#pragma once

#include <optional>
#include <span>

#include "platform/gfx/bitmap.h"
#include "platform/uefi/graphics_output.h"

namespace gui {

class CFrameBuffer {
 public:
  // The session's; it is detached when the session ends.
  static CFrameBuffer& Instance();

  void Attach(uefi::GraphicsOutputProtocol& graphics);

  // Null, and a size of 0, while nothing is attached.
  uefi::GraphicsOutputProtocol* GetGraphics() const { return graphics_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }

  // Keeps a copy of what the display shows, for FlushAll() to put back.
  void Capture();
  void FlushAll();

  // Copies these parts of a screen-sized bitmap to the display.
  void FlushRects(std::span<const gfx::IntRect> rects, gfx::Bitmap& screen);

 private:
  void Blt(uefi::BltOperation operation, gfx::Bitmap& bitmap, const gfx::IntRect& rect);

  uefi::GraphicsOutputProtocol* graphics_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::optional<gfx::Bitmap> capture_;
};

}  // namespace gui
