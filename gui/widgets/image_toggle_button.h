// A picture that works as a check box. It only reports being pressed; the page says whether it is selected.
//
// Its pictures are given as attr::Image: the normal and the focused one while it is not selected, the hovered and the
// hovered-and-focused one while it is.
#pragma once

#include "gui/widgets/item_widget.h"

namespace gui {

class CImageToggleButton final : public CPressableWidget {
 public:
  explicit CImageToggleButton(CView& parent);

  bool IsSelected() const { return selected_; }
  void SetSelected(bool selected);

  CView& GetChildHost() override { return image_; }
  void Activate() override;
  void UpdateStateColours() override;

 private:
  void ArrangeParts() override;

  CView& image_;
  CView& overlay_;
  bool selected_ = false;
};

}  // namespace gui
