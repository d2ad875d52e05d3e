// A picture that reports clicks, and can change over to another picture in motion.
#pragma once

#include "gui/widgets/item_widget.h"

namespace gui {

class CImageButton final : public CItemWidget {
 public:
  enum class ChangeOver : uint8_t {
    kSlide,  // The new picture comes in from the right while the old one fades.
    kGrow,   // The new picture widens from the left edge.
  };

  explicit CImageButton(CView& parent);

  void SetChangeOver(ChangeOver change_over) { change_over_ = change_over; }
  // Shows the picture at once, unless StartImageCrossFade() follows.
  void SetImageButtonImage(ImageRef image);
  void StartImageCrossFade();

  void UpdateStateColours() override { ShowImage(front_, style().image[Look::kNormal]); }
  void OnClick(const PointerEvent& event) override;

 private:
  void ArrangeParts() override;
  void ShowChangeOver(double fraction);

  CView& back_;
  CView& front_;
  ImageRef previous_;
  ChangeOver change_over_ = ChangeOver::kSlide;
  CAnimation animation_;
};

}  // namespace gui
