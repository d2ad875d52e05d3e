#include "gui/widgets/layout.h"

#include "gui/core/layout_scale.h"

namespace gui {

Layout Layout::Scaled() const {
  Layout scaled = *this;
  for (WidgetAttr& attribute : std::span(scaled.attributes_).first(size_)) {
    if (attribute.scaled_by == ScaledBy::kWidth) attribute.number = ScaleX(attribute.number);
    if (attribute.scaled_by == ScaledBy::kHeight) attribute.number = ScaleY(attribute.number);
  }
  return scaled;
}

}  // namespace gui
