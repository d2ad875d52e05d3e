#include "boot/text/popup_frame.h"

#include <algorithm>

#include "boot/text/text_layout.h"
#include "engine/startup/hooks.h"

namespace boot {
namespace {

constexpr size_t kOversizeMargin = 10;
constexpr size_t kTitleBarRows = 2;
constexpr size_t kTitleMargin = 4;  // The frame and a blank on either side.
constexpr TextView kEllipsis = u"...";

size_t Less(size_t value, size_t amount) { return value - std::min(value, amount); }

}  // namespace

size_t WidestLine(TextView text) {
  size_t widest = 0;
  for (const TextView line : SplitLines(text)) widest = std::max(widest, WidthInCells(line));
  return widest;
}

TextView CutToWidth(TextView text, size_t cells) { return text.substr(0, CharsFittingWidth(text, cells)); }

PopupFrame::PopupFrame(TextView title) : title_(title) {
  const engine::ControlColors colors = engine::GetControlColors();
  SetAttributes(colors.popup_foreground | colors.popup_background);
}

PopupFrame::PopupFrame(TextView title, TextView legend) : PopupFrame(title) { legend_ = legend; }

void PopupFrame::Draw() {
  if (area().width > ScreenColumns()) SetDimensions(Less(ScreenColumns(), kOversizeMargin), area().height);
  SetPosition((ScreenColumns() - area().width) / 2, Less(ScreenRows(), area().height) / 2);

  const CellRect outline = Outline();
  const size_t shadow_row = outline.row + outline.height;
  if (!backdrop_) backdrop_.emplace(outline.row, outline.height + 1);
  if (legend_) {
    DrawWithLegend(outline);
  } else {
    DrawShadowedBox(outline, attribute(), {.frame = true, .shadow = true});
    if (!title_.empty()) DrawTitleLine(outline.row, title_);
  }
  MarkRowsDirty(outline.row, shadow_row);
}

std::optional<uefi::KeyRecord> PopupFrame::ShowAndPoll(InputAction& action) {
  action.Clear();
  Draw();
  FlushScreenBuffer();
  return action.Poll() && action.key() ? std::optional(*action.key()) : std::nullopt;
}

void PopupFrame::DrawTitleLine(size_t row, TextView text) const {
  const size_t room = Less(area().width, kTitleMargin);
  Text line(text);
  if (WidthInCells(text) > room) line = Text(CutToWidth(text, Less(room, kEllipsis.size()))).append(kEllipsis);
  DrawAlignedString(area().column, area().column + area().width, row, TextAlignment::kCenter, u' ' + line + u' ',
                    kKeepAttribute);
}

void PopupFrame::DrawSeparator(size_t row) const {
  DrawString(area().column, row, u'├' + Text(Less(area().width, 2), u'─') + u'┤', kKeepAttribute);
}

CellRect PopupFrame::Outline() const {
  if (!legend_) return area();
  const size_t above = title_.empty() ? 0 : std::min(kTitleBarRows, area().row);
  const size_t below = legend_->empty() ? 0 : SplitLines(*legend_).size() + 1;
  return {area().column, area().row - above, area().width, above + area().height + below};
}

void PopupFrame::DrawWithLegend(CellRect outline) const {
  DrawShadowedBox(outline, attribute(), {.frame = true, .shadow = false});
  if (outline.row < area().row) {
    DrawTitleLine(area().row - 1, title_);
    DrawSeparator(area().row);
  }
  if (legend_->empty()) return;
  size_t row = area().row + area().height - 1;
  DrawSeparator(row);
  for (const TextView line : SplitLines(*legend_)) DrawTitleLine(++row, line);
}

}  // namespace boot
