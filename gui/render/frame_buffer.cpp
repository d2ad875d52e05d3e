#include "gui/render/frame_buffer.h"

#include "platform/base/lifetime.h"

namespace gui {

CFrameBuffer& CFrameBuffer::Instance() { return StateOf<Lifetime::kSession, CFrameBuffer>(); }

void CFrameBuffer::Attach(uefi::GraphicsOutputProtocol& graphics) {
  graphics_ = &graphics;
  width_ = static_cast<int>(graphics.mode->info->horizontal_resolution);
  height_ = static_cast<int>(graphics.mode->info->vertical_resolution);
  capture_.reset();
}

void CFrameBuffer::Capture() {
  if (!capture_) capture_ = gfx::Bitmap::Create(width_, height_);
  if (capture_) Blt(uefi::BltOperation::kVideoToBuffer, *capture_, capture_->bounds());
}

void CFrameBuffer::FlushAll() {
  if (capture_) Blt(uefi::BltOperation::kBufferToVideo, *capture_, capture_->bounds());
}

void CFrameBuffer::FlushRects(std::span<const gfx::IntRect> rects, gfx::Bitmap& screen) {
  for (const gfx::IntRect& rect : rects) Blt(uefi::BltOperation::kBufferToVideo, screen, rect);
}

void CFrameBuffer::Blt(uefi::BltOperation operation, gfx::Bitmap& bitmap, const gfx::IntRect& rect) {
  if (graphics_ == nullptr || rect.empty()) return;
  const auto x = static_cast<size_t>(rect.left);
  const auto y = static_cast<size_t>(rect.top);
  // A display that refuses leaves nowhere to say so.
  Discard(graphics_->Blt(graphics_, reinterpret_cast<uefi::BltPixel*>(bitmap.pixels().data()), operation, x, y, x, y,
                         static_cast<size_t>(rect.width()), static_cast<size_t>(rect.height()),
                         bitmap.Row(0).size_bytes()));
}

}  // namespace gui
