#include "boot/text/popup_edit.h"

#include <algorithm>

#include "boot/text/text_layout.h"
#include "engine/startup/hooks.h"

namespace boot {
namespace {

constexpr size_t kScreenMargin = 10;
constexpr size_t kSideMargins = 4;

// Key codes that some keyboards report for keys that type nothing.
constexpr uint32_t kSilentKeyCodes[] = {0x1F, 0x55, 0x67};

bool IsSilent(const uefi::KeyRecord& key) {
  return key.key == uefi::InputKey{} || std::ranges::count(kSilentKeyCodes, key.key_code) != 0;
}

}  // namespace

PopupEdit::PopupEdit(TextView title, TextView text, size_t max_length, Echo echo)
    : PopupFrame(title), max_length_(max_length), echo_(echo) {
  // A buffer that had to grow would leave a copy of a secret behind.
  text_.reserve(max_length);
  saved_text_.reserve(max_length);
  text_ = text.substr(0, max_length);
  saved_text_ = text_;

  const size_t widest = std::max(ScreenColumns(), kScreenMargin + kSideMargins) - kScreenMargin;
  const size_t width = std::min(std::max(WidthInCells(title), max_length) + kSideMargins, widest);
  SetDimensions(width, max_length / (width - 2) + 3);
}

PopupEdit::~PopupEdit() {
  WipeText(text_);
  WipeText(saved_text_);
}

void PopupEdit::Draw() {
  PopupFrame::Draw();
  const auto [column, row, width, height] = area();
  DrawWrappedLines({column + 1, row + 1, width - 2, height - 2}, Shown(), attribute());
}

void PopupEdit::HandleAction(const uefi::KeyRecord& key) {
  switch (engine::KeyToAction(key)) {
    case KeyAction::kLeft:
    case KeyAction::kRight:
    case KeyAction::kUp:
    case KeyAction::kDown:
    case KeyAction::kTab:
      break;
    case KeyAction::kEnter:
      saved_text_ = text_;
      outcome_ = Outcome::kAccepted;
      break;
    case KeyAction::kEscape:
      text_ = saved_text_;
      outcome_ = Outcome::kCancelled;
      break;
    case KeyAction::kBackspace:
      if (!text_.empty()) text_.pop_back();
      break;
    default:
      Type(key);
  }
}

void PopupEdit::Type(const uefi::KeyRecord& key) {
  const char16_t character = key.key.unicode_char;
  if (character >= u' ' && (character <= u'~' || echo_ == Echo::kPlain) && !full()) {
    text_.push_back(character);
  } else if (character != 0 || !IsSilent(key)) {
    engine::CallHooks(engine::kHookInvalidKey);
  }
}

}  // namespace boot
