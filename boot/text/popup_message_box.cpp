#include "boot/text/popup_message_box.h"

#include <algorithm>

#include "boot/text/text_layout.h"
#include "engine/hii/strings.h"
#include "engine/startup/hooks.h"
#include "platform/base/format.h"
#include "strings/common.h"

namespace boot {
namespace {

using uefi::MessageBoxType;

constexpr size_t kMaxWidth = 45;
constexpr size_t kMaxButtonWidth = 10;
constexpr size_t kSideMargins = 4;
constexpr size_t kFooterMargins = 8;
constexpr size_t kRowsAroundText = 4;
constexpr size_t kButtonRows = 2;
constexpr uint8_t kEscapeResult = 1;
constexpr TextAttribute kCyan = 0x03;

// A box type has the kind of box in its low nibble and the alignment of the text in its high one.
constexpr uint8_t kKindMask = 0x0F;
constexpr unsigned kAlignmentShift = 4;

TextAttribute ColorsOfStyle(uint32_t style) {
  constexpr TextAttribute kWhiteOnBlue = 0x1F, kBlueOnGrey = 0x71, kWhiteOnGreen = 0x2F, kWhiteOnRed = 0x4F,
                          kWhiteOnGrey = 0x7F;
  constexpr std::array kStyles{kWhiteOnBlue, kBlueOnGrey, kWhiteOnBlue, kWhiteOnGreen,
                               kWhiteOnRed,  kWhiteOnRed, kWhiteOnGrey, kWhiteOnGrey};
  return style < kStyles.size() ? kStyles[style] : kWhiteOnBlue;
}

MessageBoxType KindOf(MessageBoxType type) {
  const auto kind = static_cast<MessageBoxType>(static_cast<uint8_t>(type) & kKindMask);
  return kind <= MessageBoxType::kProgressBar ? kind : MessageBoxType::kOk;
}

TextAlignment AlignmentOf(MessageBoxType type) {
  const auto alignment = static_cast<TextAlignment>(static_cast<uint8_t>(type) >> kAlignmentShift);
  return alignment <= TextAlignment::kRight ? alignment : TextAlignment::kCenter;
}

std::vector<Text> ButtonsOf(const MessageBoxDesc& desc) {
  switch (KindOf(desc.type)) {
    case MessageBoxType::kOk:
      return {engine::EngineString(str::kOk)};
    case MessageBoxType::kOkCancel:
      return {engine::EngineString(str::kOk), engine::EngineString(str::kCancel)};
    case MessageBoxType::kYesNo:
      return {engine::EngineString(str::kYes), engine::EngineString(str::kNo)};
    case MessageBoxType::kCustomButtons:
      return desc.custom_buttons;
    default:
      return {};
  }
}

// The bar grows by a block every so many per cent, chosen so that it ends close to the frame.
size_t PercentPerBlock(size_t cells) {
  while (100 % cells != 0 && 99 % cells != 0 && 98 % cells != 0) --cells;
  return 100 / cells;
}

}  // namespace

PopupMessageBox::PopupMessageBox(const MessageBoxDesc& desc)
    : PopupFrame(desc.title),
      type_(KindOf(desc.type)),
      message_(desc.text, AlignmentOf(desc.type)),
      buttons_(ButtonsOf(desc)) {
  if (type_ == MessageBoxType::kNoButtons || type_ == MessageBoxType::kProgressBar) footer_ = desc.footer;
  for (Text& button : buttons_) button.resize(CharsFittingWidth(button, kMaxButtonWidth));

  const size_t width = ChooseWidth(desc.text);
  const size_t other_rows = kRowsAroundText + (type_ == MessageBoxType::kNoButtons ? 0 : kButtonRows);
  const size_t room = ScreenRows() - std::min(ScreenRows(), other_rows + 1);
  const size_t lines = std::min(message_.GetControlHeight(width - 2), room);
  SetDimensions(width, lines + other_rows);
  SetAttributes(ColorsOfStyle(desc.style));
  // The blank row below the text is there for a later text that is a little longer.
  message_.SetDimensions(width - 2, lines + 1);
  message_.SetAttributes(attribute());
}

size_t PopupMessageBox::ChooseWidth(TextView text) const {
  size_t widest_button = 0;
  for (const Text& button : buttons_) widest_button = std::max(widest_button, WidthInCells(button));
  // A pair of buttons stands at the thirds of the box, others in slots of their own.
  const size_t button_row = (buttons_.size() + 1) * (widest_button + 1);
  const size_t wanted = std::max({WidestLine(text) + kSideMargins, WidthInCells(title()) + kSideMargins,
                                  footer_.empty() ? 0 : WidthInCells(footer_) + kFooterMargins, button_row});
  return std::min(wanted, kMaxWidth);
}

void PopupMessageBox::Draw() {
  PopupFrame::Draw();
  const size_t bottom = area().row + area().height - 1;
  if (type_ != MessageBoxType::kNoButtons) DrawSeparator(bottom - kButtonRows);
  if (type_ == MessageBoxType::kProgressBar) DrawProgressBar(bottom - 1);
  DrawButtons(bottom - 1);
  if (!footer_.empty()) DrawTitleLine(bottom, footer_);
  message_.SetPosition(area().column + 1, area().row + 2);
  message_.Draw();
}

size_t PopupMessageBox::ButtonColumn(size_t button) const {
  const size_t width = area().width;
  if (type_ == MessageBoxType::kOkCancel || type_ == MessageBoxType::kYesNo) return (button + 1) * (width / 3) - 2;
  const size_t slot = (width - 2) / buttons_.size();
  return 1 + button * slot + (slot - std::min(slot, WidthInCells(buttons_[button]))) / 2;
}

void PopupMessageBox::DrawButtons(size_t row) const {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    DrawString(area().column + ButtonColumn(i), row, buttons_[i], i == selected_ ? kSelected : attribute());
  }
}

void PopupMessageBox::DrawProgressBar(size_t row) const {
  const auto [column, top, width, height] = area();
  DrawAlignedString(column, column + width, row - 1, TextAlignment::kCenter, Format(u"%d", percent_) + u'%',
                    kKeepAttribute);
  const size_t cells = width - 2;
  const size_t step = PercentPerBlock(cells);
  const size_t blocks = percent_ == 100 ? cells : std::min(AlignUp(percent_, step) / step, cells);
  DrawString(column + 1, row, Text(blocks, u'█'), WithForeground(kCyan));
}

void PopupMessageBox::HandleAction(const uefi::KeyRecord& key) {
  switch (engine::KeyToAction(key)) {
    case KeyAction::kLeft:
      if (selected_ > 0) --selected_;
      break;
    case KeyAction::kRight:
      if (selected_ + 1u < buttons_.size()) ++selected_;
      break;
    case KeyAction::kEnter:
      if (type_ != MessageBoxType::kNoButtons) result_ = selected_;
      break;
    case KeyAction::kEscape:
      result_ = kEscapeResult;
      break;
    default:
      break;
  }
}

uint8_t ShowTextMessageBox(const MessageBoxDesc& desc) {
  PopupMessageBox box(desc);
  InputAction action;
  while (!box.result()) {
    if (const auto key = box.ShowAndPoll(action)) box.HandleAction(*key);
  }
  return *box.result();
}

}  // namespace boot
