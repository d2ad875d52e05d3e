// The window of the board's on-screen keyboard. It follows the place and size that the service reports, shows what the
// service draws, and can be dragged by its frame. The bridge in gui/core/soft_pointer.h makes it.
#pragma once

#include <span>

#include "gui/widgets/widget.h"
#include "platform/uefi/input_panel.h"

namespace gui {

class CInputPanel final : public CWidget {
 public:
  CInputPanel(CView& parent, uefi::InputPanelProtocol& service);

  // Where on the screen the service says it is.
  gfx::IntRect GetServiceArea() const;
  const gfx::Bitmap* GetPicture() const { return surface_.GetImage(); }
  bool IsPressed() const { return pressed_; }

  // Follows the service, and shows `pixels`, which have the size of its area.
  void RefreshInputPanel(std::span<const gfx::Pixel> pixels);
  // The same with a picture that the service is asked for.
  void FetchPicture();

  CView& GetChildHost() override { return surface_; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 private:
  uefi::InputPanelProtocol& service_;
  CView& surface_;
  int title_height_ = 15;
  bool pressed_ = false;
};

}  // namespace gui
