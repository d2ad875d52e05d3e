#include "tests/sim/console.h"

namespace sim {

Console::Console() {
  protocol_.Reset = kMethod<&Console::Reset>;
  protocol_.OutputString = kMethod<&Console::OutputString>;
  protocol_.TestString = kAlways<Status::kSuccess>;
  protocol_.QueryMode = kMethod<&Console::QueryMode>;
  protocol_.SetMode = kMethod<&Console::SetMode>;
  protocol_.SetAttribute = kMethod<&Console::SetAttribute>;
  protocol_.ClearScreen = kMethod<&Console::ClearScreen>;
  protocol_.SetCursorPosition = kMethod<&Console::SetCursorPosition>;
  protocol_.EnableCursor = kMethod<&Console::EnableCursor>;
  protocol_.mode = &mode_;
  control_.GetMode = kMethod<&Console::GetScreenMode>;
  control_.SetMode = kMethod<&Console::SetScreenMode>;
  control_.LockStdIn = kMethod<&Console::LockInput>;
  mode_.max_mode = static_cast<int32_t>(modes_.size());
  Discard(Reset(false));
}

void Console::SetModes(std::vector<Grid> modes) {
  modes_ = std::move(modes);
  mode_.max_mode = static_cast<int32_t>(modes_.size());
  Discard(Reset(false));
}

std::string Console::Row(size_t row) const {
  const Text& text = rows_.at(row);
  return Utf8(text.substr(0, text.find_last_not_of(u' ') + 1));
}

std::string Console::Contents() const {
  std::string contents;
  for (size_t row = 0; row < rows_.size(); ++row) contents += Row(row) + '\n';
  return contents.substr(0, contents.find_last_not_of('\n') + 1);
}

std::optional<Console::Position> Console::Find(TextView text) const {
  for (size_t row = 0; row < rows_.size(); ++row) {
    if (const size_t column = rows_[row].find(text); column != Text::npos) return Position{column, row};
  }
  return std::nullopt;
}

Status Console::Reset(bool) {
  mode_.attribute = uefi::TextAttribute(uefi::TextColor::kLightGray, uefi::TextColor::kBlack);
  return SetMode(0);
}

Status Console::OutputString(const char16_t* text) {
  transcript += text;
  for (const char16_t character : TextView(text)) {
    switch (character) {
      case u'\r':
        mode_.cursor_column = 0;
        break;
      case u'\n':
        LineFeed();
        break;
      case u'\b':
        mode_.cursor_column -= mode_.cursor_column > 0;
        break;
      case uefi::kNarrowChar:
      case uefi::kWideChar:
        break;
      default:
        Put(character);
    }
  }
  return Status::kSuccess;
}

void Console::Put(char16_t character) {
  rows_[mode_.cursor_row][mode_.cursor_column] = character;
  attributes_[mode_.cursor_row][mode_.cursor_column] = static_cast<uint8_t>(mode_.attribute);
  if (static_cast<size_t>(++mode_.cursor_column) < columns_) return;
  mode_.cursor_column = 0;
  LineFeed();
}

void Console::LineFeed() {
  if (static_cast<size_t>(mode_.cursor_row) + 1 < rows_.size()) {
    ++mode_.cursor_row;
    return;
  }
  rows_.erase(rows_.begin());
  rows_.emplace_back(columns_, u' ');
  attributes_.erase(attributes_.begin());
  attributes_.emplace_back(columns_, static_cast<uint8_t>(mode_.attribute));
}

Status Console::QueryMode(size_t mode, size_t* columns, size_t* rows) {
  if (mode >= modes_.size() || modes_[mode].rows == 0) return Status::kUnsupported;
  *columns = modes_[mode].columns;
  *rows = modes_[mode].rows;
  return Status::kSuccess;
}

Status Console::SetMode(size_t mode) {
  size_t row_count = 0;
  TRY(QueryMode(mode, &columns_, &row_count));
  mode_.mode = static_cast<int32_t>(mode);
  rows_.resize(row_count);
  return ClearScreen();
}

Status Console::SetAttribute(size_t attribute) {
  if (attribute > uefi::TextAttribute(uefi::TextColor::kWhite, uefi::TextColor::kLightGray))
    return Status::kUnsupported;
  mode_.attribute = static_cast<int32_t>(attribute);
  return Status::kSuccess;
}

Status Console::ClearScreen() {
  rows_.assign(rows_.size(), Text(columns_, u' '));
  attributes_.assign(rows_.size(), std::vector(columns_, static_cast<uint8_t>(mode_.attribute)));
  return SetCursorPosition(0, 0);
}

Status Console::SetCursorPosition(size_t column, size_t row) {
  if (column >= columns_ || row >= rows_.size()) return Status::kUnsupported;
  mode_.cursor_column = static_cast<int32_t>(column);
  mode_.cursor_row = static_cast<int32_t>(row);
  return Status::kSuccess;
}

Status Console::EnableCursor(bool visible) {
  mode_.cursor_visible = visible;
  return Status::kSuccess;
}

Status Console::GetScreenMode(uefi::ScreenMode* mode, bool* has_graphics, bool* input_locked) {
  if (mode) *mode = screen_mode;
  if (has_graphics) *has_graphics = true;
  if (input_locked) *input_locked = lock_password.has_value();
  return Status::kSuccess;
}

Status Console::SetScreenMode(uefi::ScreenMode mode) {
  screen_mode = mode;
  return Status::kSuccess;
}

Status Console::LockInput(const char16_t* password) {
  lock_password = password ? password : u"";
  return Status::kSuccess;
}

}  // namespace sim
