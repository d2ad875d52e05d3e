// A switch of two halves, the left one for "on". It asks its owner for the other state, and shows what is then bound.
#pragma once

#include "gui/widgets/item_widget.h"

namespace gui {

class CToggleSwitch final : public CPressableWidget {
 public:
  explicit CToggleSwitch(CView& parent);

  CView& GetChildHost() override { return track_; }
  void Activate() override;
  void UpdateStateColours() override;
  void OnClick(const PointerEvent& event) override;
  void OnNotify(NotifyCode code) override;

 private:
  void ReadAttributes(const Layout& layout) override;
  void OnValueChanged() override;
  void ArrangeParts() override;
  void OnHoverChanged(const PointerEvent& event) override;
  ImageRef TrackImage(Look look) const;
  void ShowWords();

  CView& track_;
  CTextLabel& left_;
  CTextLabel& right_;
  ToggleLabels labels_ = ToggleLabels::kOnOff;
  PerLook<ImageRef> on_images_;
  PerLook<ImageRef> off_images_;
  bool on_ = false;
};

}  // namespace gui
