#include "boot/passwords/password_box.h"

#include <algorithm>

#include "boot/post/graphics.h"
#include "boot/post/hot_keys.h"
#include "boot/post/keys.h"
#include "boot/post/post_screen.h"
#include "boot/post/ui_override.h"
#include "boot/text/text_drawing.h"
#include "boot/text/text_layout.h"
#include "engine/hii/strings.h"
#include "engine/startup/hooks.h"

namespace boot {
namespace {

constexpr TextAttribute kBoxColors = 0x1F;
constexpr TextAttribute kFieldColors = 0x71;
constexpr size_t kSideMargins = 4;
constexpr size_t kTitleMargins = 6;
constexpr size_t kRowsBelowTitle = 4;

void ShowEmptyTextScreen() {
  SetScreenMode(uefi::ScreenMode::kText);
  if (const auto console = QueryConsoleSize(); !console) {
    SetScreenSize({kFallbackRows, kFallbackColumns});
  } else if (console->rows != ScreenRows() || console->columns != ScreenColumns()) {
    Discard(SetTextMode());
  }
  ClearGraphicsScreen();
  ResetScreenBuffer();
  ClearConsole();
}

void DrawLine(CellRect line, TextView text, TextAttribute attribute) {
  FillScreenRect(line, attribute);
  DrawString(line.column, line.row, text, kKeepAttribute);
  MarkRowsDirty(line.row, line.row);
  FlushScreenBuffer();
}

}  // namespace

size_t StringWidth(uefi::StringId id) { return WidthInCells(engine::EngineString(id)); }

PasswordBox::PasswordBox() {
  RaiseHotKeyPoll();
  ResetConsoleInput();
  kept_screen_ = SaveScreenBuffer();
}

PasswordBox::~PasswordBox() {
  Wipe(MutableBytesOf(typed_));
  if (kept_screen_) CurrentScreen() = *kept_screen_;
}

void PasswordBox::DrawPasswordBox(uefi::StringId title, size_t width) {
  if (const auto* other = LocateUiOverride()) return other->DrawPasswordBox(title, width, &column_, &row_);
  ShowEmptyTextScreen();

  const size_t wanted = std::max(width + kSideMargins, StringWidth(title) + kTitleMargins);
  const size_t box_width = std::min(wanted, ScreenColumns() - 2);
  const size_t title_rows = AlignUp(wanted, box_width) / box_width;
  const CellRect box{(ScreenColumns() - box_width - 2) / 2, (ScreenRows() - kRowsBelowTitle - 1) / 2, box_width,
                     title_rows + kRowsBelowTitle};
  DrawShadowedBox(box, kBoxColors, {.frame = true, .shadow = false});
  column_ = box.column + 2;
  row_ = box.row + title_rows + 1;
  DrawWrappedLines({column_, box.row, box_width - 3, title_rows}, engine::EngineString(title), kKeepAttribute);
  MarkRowsDirty(box.row, box.row + box.height - 1);
  FlushScreenBuffer();
}

void PasswordBox::ShowPasswordMessage(size_t width, uefi::StringId message, Wait wait, Line line) {
  const size_t row = row_ + static_cast<int>(line);
  if (const auto* other = LocateUiOverride()) {
    return other->ShowPasswordMessage(width, message, column_, row, wait == Wait::kForEnter);
  }
  const CellRect area{column_, row, std::max(width, StringWidth(message)), 1};
  DrawLine(area, engine::EngineString(message), kBoxColors);
  if (wait == Wait::kNo) return;
  while (WaitForKey().key.unicode_char != uefi::kCharCarriageReturn) continue;
  DrawLine(area, {}, kBoxColors);
}

Result<TextView> PasswordBox::ReadPassword(size_t max_length) {
  CHECK(max_length <= kLongestPassword);
  Wipe(MutableBytesOf(typed_));
  const auto* other = LocateUiOverride();
  TRY(other ? other->ReadPassword(typed_.data(), max_length, column_, row_, 0) : ReadTypedPassword(max_length));
  typed_[max_length] = 0;
  return TextView(typed_.data());
}

Status PasswordBox::ReadTypedPassword(size_t max_length) {
  for (size_t length = 0;;) {
    DrawField(length, max_length);
    const uefi::InputKey key = WaitForKey().key;
    const bool escape = key == uefi::InputKey{uefi::kScanEscape, 0};
    if (escape || key.unicode_char == uefi::kCharCarriageReturn) {
      HideCursor();
      ResetConsoleInput();
      return escape ? Status::kAborted : Status::kSuccess;
    }
    if (key.unicode_char == uefi::kCharBackspace && length > 0) {
      typed_[--length] = 0;
    } else if (key.unicode_char >= u' ' && key.unicode_char <= u'~' && length < max_length) {
      typed_[length++] = key.unicode_char;
    } else if (key == uefi::InputKey{}) {
      engine::CallHooks(engine::kHookInvalidKey);
    }
  }
}

void PasswordBox::DrawField(size_t length, size_t max_length) const {
  DrawLine({column_, row_, max_length, 1}, Text(length, u'*'), kFieldColors);
  ShowCursor(column_ + std::min(length, max_length - 1), row_);
}

}  // namespace boot
