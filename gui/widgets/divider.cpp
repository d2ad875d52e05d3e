/*
 * Keeps a line, drawn by a painter in a child view, at half the height of the content.
 */
#include "gui/widgets/divider.h"

#include "gui/render/divider_painter.h"

namespace gui {
namespace {

constexpr int kThickness = 2;

}  // namespace

CDivider::CDivider(CView& parent) : CItemWidget(parent), line_(Create<CDividerPainter>(GetContentView()).GetView()) {
  line_.SetForegroundColour(gfx::kWhite);
}

void CDivider::ReadAttributes(const Layout& layout) {
  // A colour of 0 counts as none, and the line keeps the colour it has.
  if (const gfx::Colour colour = layout.Get(attr::TextColour).value_or(0)) line_.SetForegroundColour(colour);
}

void CDivider::ArrangeParts() {
  line_.SetSize(content_width(), kThickness);
  line_.SetY(content_height() / 2);
}

}  // namespace gui
