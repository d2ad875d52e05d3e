#include "gui/widgets/image_item.h"

namespace gui {

CImageItem::CImageItem(CView& parent)
    : CItemWidget(parent), base_(GetContentView().AddChild()), overlay_(GetContentView().AddChild()) {}

void CImageItem::ArrangeParts() {
  FillContent(base_);
  FillContent(overlay_);
}

void CImageItem::UpdateStateColours() {
  const bool disabled = GetLook() == Look::kDisabled;
  // A page may have put a picture of its own into the base view.
  if (const ImageRef image = style().image.Nearest(disabled ? Look::kDisabled : Look::kNormal)) ShowImage(base_, image);
  ShowImage(overlay_, IsHovered() ? style().image[Look::kHovered] : ImageRef());
}

}  // namespace gui
