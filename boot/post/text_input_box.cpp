// The box in which another driver has the user fill in several fields.
#include <algorithm>
#include <deque>

#include "boot/post/text_popups.h"
#include "boot/text/popup_edit.h"
#include "boot/text/text_layout.h"
#include "engine/hii/strings.h"
#include "engine/startup/hooks.h"

namespace boot {
namespace {

using uefi::PostTextField;

constexpr size_t kRowMargins = 12;
constexpr size_t kTitleMargins = 8;
constexpr size_t kPromptIndent = 4;
constexpr size_t kPromptGap = 2;

Text StringOrEmpty(uefi::HiiHandle strings, uint16_t id) { return engine::GetHiiString(strings, id).value_or(Text()); }

class InputBox final : public PopupFrame {
 public:
  InputBox(uefi::HiiHandle strings, uint16_t title_id, std::span<PostTextField> fields,
           PostTextField::Validator validate)
      : PopupFrame(StringOrEmpty(strings, title_id)), fields_(fields), validate_(validate) {
    size_t widest_field = 0;
    for (const PostTextField& field : fields) {
      prompts_.push_back(StringOrEmpty(strings, field.prompt_id));
      const TextView text(field.text, std::find(field.text, field.text + field.max_length, u'\0'));
      edits_.emplace_back(TextView(), text, field.max_length,
                          field.hidden ? PopupEdit::Echo::kMasked : PopupEdit::Echo::kPlain);
      widest_prompt_ = std::max(widest_prompt_, WidthInCells(prompts_.back()));
      widest_field = std::max<size_t>(widest_field, field.max_length);
    }
    SetDimensions(std::max(widest_prompt_ + widest_field + kRowMargins, WidthInCells(title()) + kTitleMargins),
                  fields.size() + 2);
  }

  ~InputBox() override { HideCursor(); }

  bool FitsScreen() const { return area().width + 2 <= ScreenColumns() && area().height + 2 <= ScreenRows(); }

  Status Run() {
    InputAction action;
    while (!outcome_) {
      if (const auto key = ShowAndPoll(action)) HandleAction(*key);
    }
    TRY(*outcome_);
    for (size_t i = 0; i < fields_.size(); ++i) {
      CopyTerminated({fields_[i].text, fields_[i].max_length + 1u}, edits_[i].text());
    }
    return Status::kSuccess;
  }

  void Draw() override {
    PopupFrame::Draw();
    const size_t prompt_end = area().column + kPromptIndent + widest_prompt_;
    const size_t bracket = prompt_end + kPromptGap;
    for (size_t i = 0; i < edits_.size(); ++i) {
      const size_t row = area().row + 1 + i;
      DrawAlignedString(area().column, prompt_end, row, TextAlignment::kRight, prompts_[i], attribute());
      DrawString(bracket, row, u'[' + Text(edits_[i].max_length(), u' ') + u']', attribute());
      DrawString(bracket + 1, row, CutToWidth(edits_[i].Shown(), edits_[i].max_length()), attribute());
    }
    FlushScreenBuffer();
    const PopupEdit& edit = edits_[current_];
    edit.full() ? HideCursor() : ShowCursor(bracket + 1 + WidthInCells(edit.Shown()), area().row + 1 + current_);
  }

  void HandleAction(const uefi::KeyRecord& key) override {
    const size_t last = edits_.size() - 1;
    switch (engine::KeyToAction(key)) {
      case KeyAction::kUp:
        if (current_ > 0) --current_;
        break;
      case KeyAction::kEnter:
        if (current_ == last) outcome_ = Status::kSuccess;
        [[fallthrough]];
      case KeyAction::kDown:
      case KeyAction::kTab:
        if (current_ < last) ++current_;
        break;
      case KeyAction::kHome:
        current_ = 0;
        break;
      case KeyAction::kEnd:
        current_ = last;
        break;
      case KeyAction::kEscape:
        outcome_ = Status::kAborted;
        break;
      default:
        if (key.key.unicode_char == uefi::kCharBackspace || Accepts(key.key.unicode_char)) {
          edits_[current_].HandleAction(key);
        }
    }
  }

 private:
  bool Accepts(char16_t character) {
    const bool is_letter = ToUpperAscii(character) >= u'A' && ToUpperAscii(character) <= u'Z';
    switch (fields_[current_].character_class) {
      case PostTextField::CharacterClass::kDigits:
        return IsAsciiDigit(character);
      case PostTextField::CharacterClass::kLetters:
        return is_letter;
      case PostTextField::CharacterClass::kLettersAndDigits:
        return is_letter || IsAsciiDigit(character);
      case PostTextField::CharacterClass::kValidated:
        return !validate_ || validate_(current_, character, edits_[current_].text().data());
      default:
        return true;
    }
  }

  const std::span<PostTextField> fields_;
  const PostTextField::Validator validate_;
  std::vector<Text> prompts_;
  std::deque<PopupEdit> edits_;
  size_t widest_prompt_ = 0;
  size_t current_ = 0;
  std::optional<Status> outcome_;
};

}  // namespace

Status TextInputBox(uefi::HiiHandle strings, uint16_t title_id, PostTextField* fields, uint16_t count,
                    PostTextField::Validator validate) {
  if (!strings) return Status::kUnsupported;
  const auto is_unusable = [](const PostTextField& field) { return !field.text || field.max_length == 0; };
  if (!fields || count == 0 || std::any_of(fields, fields + count, is_unusable)) return Status::kInvalidParameter;

  const uefi::ScopedTpl level(uefi::Tpl::kApplication);
  InputBox box(strings, title_id, {fields, count}, validate);
  return box.FitsScreen() ? box.Run() : Status::kUnsupported;
}

}  // namespace boot
