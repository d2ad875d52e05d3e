#include "boot/text/popup_list.h"

#include <algorithm>

#include "boot/text/text_layout.h"
#include "engine/startup/hooks.h"
#include "engine/uefi/key_map.h"

namespace boot {
namespace {

constexpr size_t kScreenMarginColumns = 6;
constexpr size_t kScreenMarginRows = 10;
constexpr size_t kSideMargins = 4;
constexpr size_t kTitleMargins = 7;
constexpr size_t kLeastScrollingHeight = 5;  // The frame, the two arrows and a thumb.
constexpr TextAttribute kGrey = 0x07;

}  // namespace

bool PopupMenuItem::HasKey(const uefi::KeyRecord& record) const {
  return key != uefi::PostKey{} && engine::MatchKey(record, {key.scan_code, key.character}, key.shift_state);
}

PopupList::PopupList(const PopupMenuDesc& desc)
    : PopupFrame(desc.title, desc.legend),
      items_(desc.items),
      shown_count_(std::ranges::count_if(items_, &PopupMenuItem::shown)) {
  size_t width = std::max(desc.title.empty() ? 0 : WidthInCells(desc.title) + kTitleMargins,
                          desc.legend.empty() ? 0 : WidestLine(desc.legend) + kSideMargins);
  for (const PopupMenuItem& item : items_) {
    if (item.shown() && item.text) width = std::max(width, WidthInCells(*item.text));
  }
  width = std::min(width, ScreenColumns() - kScreenMarginColumns) + kSideMargins;

  const size_t tallest = std::max(ScreenRows(), kScreenMarginRows + kLeastScrollingHeight) - kScreenMarginRows;
  const size_t height = shown_count_ + 2;
  SetDimensions(height > tallest ? width + 1 : width, std::min(height, tallest));
}

void PopupList::Select(size_t item) {
  selection_ = item < shown_count_ ? item : 0;
  if (shown_count_ > 0 && !items_[selection_].selectable()) MoveSelection(1);
}

// Around the ends, so a step of one less than the count goes up.
void PopupList::MoveSelection(size_t step) {
  for (size_t tried = 0, item = selection_; tried < shown_count_; ++tried) {
    item = (item + step) % shown_count_;
    if (items_[item].selectable()) {
      selection_ = item;
      return;
    }
  }
}

void PopupList::ChooseByKey(const uefi::KeyRecord& key) {
  for (size_t distance = 0; distance < items_.size(); ++distance) {
    const size_t index = (selection_ + distance) % items_.size();
    const PopupMenuItem& item = items_[index];
    if (!item.HasKey(key) || !(item.selectable() || item.state == PopupMenuItem::State::kDisabled)) continue;
    if (item.selectable()) selection_ = index;
    choice_ = index;
    return;
  }
}

void PopupList::HandleAction(const uefi::KeyRecord& key) {
  switch (engine::KeyToAction(key)) {
    case KeyAction::kUp:
      return MoveSelection(shown_count_ - 1);
    case KeyAction::kDown:
      return MoveSelection(1);
    case KeyAction::kPageUp:
    case KeyAction::kPageDown:
      return;
    case KeyAction::kEnter:
      if (selection_ < shown_count_ && items_[selection_].selectable()) choice_ = selection_;
      return;
    case KeyAction::kEscape:
      cancelled_ = true;
      return;
    default:
      return ChooseByKey(key);
  }
}

// A step scrolls by one row; after a jump the selection is on top, if enough items follow it.
void PopupList::ScrollToSelection() {
  const size_t end = first_visible_ + visible_rows();
  if (selection_ < first_visible_ || (selection_ > end && selection_ + visible_rows() <= shown_count_)) {
    first_visible_ = selection_;
  } else if (selection_ >= end) {
    first_visible_ = selection_ + 1 - visible_rows();
  }
}

void PopupList::Draw() {
  PopupFrame::Draw();
  if (scrolls()) ScrollToSelection();
  for (size_t i = 0; i < visible_rows(); ++i) DrawItem(first_visible_ + i, area().row + 1 + i);
  if (scrolls()) DrawScrollBar();
}

void PopupList::DrawItem(size_t index, size_t row) const {
  const PopupMenuItem& item = items_[index];
  const size_t text_width = area().width - kSideMargins;
  if (!item.text) {
    if (!scrolls()) return DrawSeparator(row);
    return DrawString(area().column, row, u'├' + Text(text_width, u'─'), kKeepAttribute);
  }
  const TextAttribute colors = !item.selectable()    ? WithForeground(kGrey)
                               : index == selection_ ? kSelected
                                                     : attribute();
  DrawString(area().column + 2, row, CutToWidth(*item.text, scrolls() ? text_width - 1 : text_width), colors);
}

void PopupList::DrawScrollBar() const {
  const size_t column = area().column + area().width - 2;
  const size_t track = visible_rows() - 2;
  const size_t thumb_first = std::min(first_visible_ * visible_rows() / shown_count_, track - 1);
  const size_t thumb_end =
      std::max((first_visible_ + visible_rows() - 1) * visible_rows() / shown_count_, thumb_first + 1);
  DrawString(column, area().row + 1, u"▲", attribute());
  for (size_t i = 0; i < track; ++i) {
    DrawString(column, area().row + 2 + i, i >= thumb_first && i < thumb_end ? u"█" : u"░", attribute());
  }
  DrawString(column, area().row + 2 + track, u"▼", attribute());
}

}  // namespace boot
