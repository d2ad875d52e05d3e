#include "gui/core/session.h"

#include <utility>

#include "gui/core/clock.h"
#include "gui/core/focus_manager.h"
#include "gui/core/soft_pointer.h"
#include "gui/render/desktop.h"
#include "gui/render/frame_buffer.h"
#include "gui/render/render_root.h"
#include "port/allocation.h"

namespace gui {

Result<std::unique_ptr<Session>> Session::Open(uefi::GraphicsOutputProtocol& graphics,
                                               uefi::PointerDeviceProtocol* pointer_device, KeyMap key_map) {
  if (CDesktop::Exists()) return Status::kAlreadyStarted;
  std::unique_ptr<Session> session(new Session);

  CFrameBuffer& frame_buffer = CFrameBuffer::Instance();
  frame_buffer.Attach(graphics);
  std::optional<gfx::Bitmap> screen =
      gfx::Bitmap::Create(frame_buffer.GetWidth(), frame_buffer.GetHeight(), gfx::kBlack);
  if (!screen) return Status::kOutOfResources;

  Create<CDesktop>(CRenderRoot::Instance().Open(std::move(*screen)));
  CApplication::Instance().Open(std::move(key_map), pointer_device);
  return session;
}

Session::~Session() {
  ReleaseMousePointer();
  CApplication::Instance().Close();
  CFocusManager::Instance().Clear();
  LastFocusedView() = nullptr;
  CRenderRoot::Instance().Close();
  CFrameBuffer::Instance().Detach();
  // The counter's rate is measured and checked again in the next session, which may meet a quieter machine.
  ForgetClock();
  // The screen and its views are gone: the heap gives back the pages it kept for them.
  port::ReleaseUnusedMemory();
}

}  // namespace gui
