/*
 * The constructor records the screen mode and the picture before it stops and releases the
 * pointer, and the destructor brings them back.
 */
#include "frontend/lent_screen.h"

#include "frontend/tree/navigation.h"
#include "gui/core/application.h"
#include "gui/render/frame_buffer.h"
#include "platform/uefi/pointer_device.h"

namespace frontend {

LentScreen::LentScreen() : mode_(boot::GetScreenSize()) {
  gui::CFrameBuffer::Instance().Capture();
  if (uefi::PointerDeviceProtocol* pointer = gui::CApplication::Instance().GetPointerDevice()) {
    Discard(pointer->Stop(pointer));
    Discard(pointer->Release(pointer));
  }
}

LentScreen::~LentScreen() {
  if (uefi::PointerDeviceProtocol* pointer = gui::CApplication::Instance().GetPointerDevice()) {
    Discard(pointer->Acquire(pointer, uefi::PointerSources::kAll));
    Discard(pointer->Start(pointer));
  }
  // The mode must return before the picture is flushed, because setting a UEFI graphics mode
  // clears the screen.
  boot::SetNearestGraphicsMode(mode_);
  gui::CFrameBuffer::Instance().FlushAll();
  RefreshAllPageTexts();
}

}  // namespace frontend
