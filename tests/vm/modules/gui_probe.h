// For drivers that take the setup driver's place to show something on the toolkit's desktop.
#pragma once

#include "engine/uefi/key_map.h"
#include "gui/core/session.h"
#include "gui/image/image_cache.h"
#include "gui/render/desktop.h"
#include "gui/text/font_table.h"
#include "gui/widgets/widget.h"
#include "platform/uefi/image_resource.h"
#include "platform/uefi/post_screen_service.h"
#include "platform/uefi/protocols.h"

namespace probe {

// The board then calls `Scene` with a desktop open, once the consoles are there.
template <void (*Scene)()>
Status InstallScene() {
  static constinit uefi::PostScreenService service = {.RunBootFlow = []() EFIAPI -> Status {
    TRY(uefi::LocateProtocol<uefi::ImageResourceProtocol>()->OpenImageSet(&gui::kGuiImageSource));
    gui::FontTable::Instance().LoadFrontEndFonts();
    const auto session =
        TRY(gui::Session::Open(*uefi::LocateProtocol<uefi::GraphicsOutputProtocol>(),
                               uefi::LocateProtocol<uefi::PointerDeviceProtocol>(), engine::LookUpKeyAction));
    Scene();
    return Status::kSuccess;
  }};
  uefi::Handle handle = nullptr;
  return uefi::InstallProtocol(handle, service);
}

template <typename Widget>
Widget& Add(gui::CView& parent, const gui::Layout& layout) {
  Widget& widget = gui::Create<Widget>(parent);
  widget.ApplyAttributes(layout);
  widget.SetState(gui::WidgetState::kNormal);
  widget.RegisterFocus();
  return widget;
}

}  // namespace probe
