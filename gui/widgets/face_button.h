// What the two kinds of text button share: a face with a text on it, and an icon beside or above the face.
#pragma once

#include <optional>

#include "gui/widgets/item_widget.h"

namespace gui {

class CFaceButton : public CPressableWidget {
 public:
  const Text& GetText() const;
  // Shows `text` until the next value is bound.
  void SetText(TextView text);

  CView& GetChildHost() override { return face_; }
  void UpdateStateColours() override;
  void OnMarked() override { UpdateStateColours(); }

 protected:
  explicit CFaceButton(CView& parent);

  void ReadAttributes(const Layout& layout) override;
  void ArrangeParts() override;
  void OnHoverChanged(const PointerEvent& event) override { PassHoverOn(event); }

  // The focus is elsewhere, but would return here.
  bool LooksMarked() const { return GetLook() == Look::kNormal && GetView().IsMarked(); }
  CView& face() const { return face_; }
  CTextLabel& label() const { return label_; }
  void ReserveAtRight(int width) { reserved_ = width; }

 private:
  void OnValueChanged() override;
  bool HasIcon() const;
  void ArrangeInRow();
  void ArrangeInColumn();
  void PlaceLabel(Align usual_align);

  CView& icon_;
  CView& face_;
  CTextLabel& label_;

  IconPlacement placement_ = IconPlacement::kNone;
  int text_width_;
  int reserved_ = 0;
  bool fit_face_ = false;
  bool stretch_label_ = false;
  std::optional<int> label_x_;
  std::optional<Align> label_align_;
  Align label_v_align_ = Align::kCentre;
  PerLook<gfx::Colour> label_background_;
};

}  // namespace gui
