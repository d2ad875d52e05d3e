#include "gui/core/session.h"

#include <utility>

#include "gui/core/clock.h"
#include "gui/render/desktop.h"
#include "gui/render/frame_buffer.h"
#include "gui/render/render_root.h"
#include "platform/base/lifetime.h"
#include "platform/runtime/allocation.h"

namespace gui {

// What a session makes goes in the reverse order at its end: the keyboard's service, the focus and the application
// first; then the views, the display, and the clock, which an animation still reads as it stops; last, with the screen
// and its views gone, the heap gives back the pages it kept for them.
Result<std::unique_ptr<Session>> Session::Open(uefi::GraphicsOutputProtocol& graphics,
                                               uefi::PointerDeviceProtocol* pointer_device, KeyMap key_map) {
  if (CDesktop::Exists()) return Status::kAlreadyStarted;
  std::unique_ptr<Session> session(new Session);
  AtEndOf(Lifetime::kSession, runtime::ReleaseUnusedMemory);
  StartClock();

  CFrameBuffer& frame_buffer = CFrameBuffer::Instance();
  frame_buffer.Attach(graphics);
  std::optional<gfx::Bitmap> screen =
      gfx::Bitmap::Create(frame_buffer.GetWidth(), frame_buffer.GetHeight(), gfx::kBlack);
  if (!screen) return Status::kOutOfResources;

  Create<CDesktop>(CRenderRoot::Instance().Open(std::move(*screen)));
  CApplication::Instance().Open(std::move(key_map), pointer_device);
  return session;
}

Session::~Session() { End(Lifetime::kSession); }

}  // namespace gui
