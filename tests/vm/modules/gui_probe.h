// For drivers that take the setup driver's place to show something on the toolkit's desktop.
#pragma once

#include "engine/uefi/key_map.h"
#include "gui/core/session.h"
#include "gui/image/image_cache.h"
#include "gui/render/desktop.h"
#include "gui/text/font_table.h"
#include "gui/widgets/widget.h"
#include "platform/uefi/image_resource.h"
#include "platform/uefi/protocols.h"
#include "tests/vm/modules/boot_flow.h"

namespace probe {

template <void (*Scene)()>
Status EFIAPI RunScene() {
  TRY(uefi::LocateProtocol<uefi::ImageResourceProtocol>()->OpenImageSet(&gui::kGuiImageSource));
  gui::FontTable::Instance().LoadFrontEndFonts();
  const auto session =
      TRY(gui::Session::Open(*uefi::LocateProtocol<uefi::GraphicsOutputProtocol>(),
                             uefi::LocateProtocol<uefi::PointerDeviceProtocol>(), engine::LookUpKeyAction));
  Scene();
  return Status::kSuccess;
}

// The board then calls `Scene` with a desktop open, once the consoles are there.
template <void (*Scene)()>
Status InstallScene() {
  return InstallBootFlow(RunScene<Scene>);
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
