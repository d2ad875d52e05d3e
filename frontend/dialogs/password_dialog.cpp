#include "frontend/dialogs/password_dialog.h"

#include "boot/passwords/drive_settings.h"
#include "boot/passwords/password_encoding.h"
#include "engine/database/questions.h"
#include "engine/hii/callbacks.h"
#include "engine/variables/cache.h"
#include "engine/variables/control_values.h"
#include "frontend/dialogs/dialog_box.h"
#include "frontend/dialogs/popups.h"
#include "frontend/forms.h"
#include "gui/widgets/value_edit_box.h"
#include "platform/base/scope_exit.h"
#include "strings/common.h"
#include "strings/dialogs.h"
#include "strings/security.h"

namespace frontend {
namespace {

using engine::ControlRecord;

constexpr MessageBoxDesc kInvalidPasswordDesc = {str::kError, str::kInvalidPassword};
constexpr MessageBoxDesc kRetryPasswordDesc = {str::kError, str::kRetryPasswordQuestion};
constexpr MessageBoxDesc kClearPasswordDesc = {str::kWarning, str::kClearPasswordQuestion};

constexpr DialogFrame kPasswordFrame = {.left = 200,
                                        .title_y = 244,
                                        .title_size = 25,
                                        .contents_y = 286,
                                        .buttons_y = 526,
                                        .buttons_right = 736,
                                        .button_width = 100,
                                        .button_height = 36,
                                        .button_gap = 36};
constexpr int kFieldsY = 350;
constexpr int kFieldX = 256;
constexpr int kFieldPitch = theme::kFieldHeight + theme::kGap;
constexpr Layout kFieldLabel = theme::kLabel + attr::TextSize(15) + Size(kFieldX - theme::kGap, theme::kFieldHeight);
constexpr Layout kField = theme::kEditBox + Size(280, theme::kFieldHeight);

// What was typed into the three fields. It is wiped on every way out.
struct TypedPasswords {
  explicit TypedPasswords(size_t longest) {
    // Growing would leave copies behind.
    for (Text* text : {&current, &fresh, &confirmation}) text->reserve(longest);
  }
  TypedPasswords(const TypedPasswords&) = delete;
  TypedPasswords& operator=(const TypedPasswords&) = delete;
  ~TypedPasswords() {
    for (Text* text : {&current, &fresh, &confirmation}) WipeText(*text);
  }

  Text current;
  Text fresh;
  Text confirmation;
};

// The current password may be right and the new ones empty: that asks to clear it.
enum class PasswordDialogResult : uint8_t { kStore = 1, kClear, kInvalid, kWrongCurrent };

bool IsOnDrive(const ControlRecord& question) { return question.variable == engine::kDriveSecurityVariable; }

uint16_t LongestPassword(const ControlRecord& question) {
  return static_cast<uint16_t>(engine::GetQuestionMaximum(question.opcode));
}

// The question's bytes, lent to `use`: another form's password lies there in the clear.
bool WithStoredField(const ControlRecord& question, const std::function<bool(ByteSpan)>& use) {
  Bytes field(engine::GetQuestionWidth(question.opcode));
  const ScopeExit wipe([&] { Wipe(field); });
  return IsOk(engine::GetVariableSlice(question.variable, question.offset, field)) && use(field);
}

bool IsPasswordRequired(const ControlRecord& question) {
  if (IsOnDrive(question)) return IsOk(boot::VerifyDrivePasswordControl(question));
  // As at POST: a stored digest may well begin with a zero character.
  return WithStoredField(question, [](ByteSpan field) { return !IsAllZero(field); });
}

bool IsCurrentPassword(const ControlRecord& question, TextView typed) {
  if (IsOnDrive(question)) return IsOk(boot::VerifyDrivePasswordControl(question, typed));
  return WithStoredField(question, [&](ByteSpan field) {
    if (engine::IsPasswordQuestion(question)) return boot::IsStoredPassword(typed, field);
    Text stored = TextFromBytes(field);
    const ScopeExit wipe([&] { WipeText(stored); });
    return stored == typed;
  });
}

void OnPasswordKey(Text& typed, const gui::WidgetReport& report) {
  if (report.key == KeyAction::kBackspace) {
    if (!typed.empty()) typed.pop_back();
  } else if (*report.character >= u' ' && *report.character <= u'~') {
    typed += *report.character;
  } else {
    *report.character = gui::kRefusedCharacter;
  }
}

bool AskForPasswords(const ControlRecord& question, bool password_required, TypedPasswords& typed) {
  const gui::TextLimits limits = {0, LongestPassword(question)};
  std::vector<DialogBox::Cell> cells;
  int y = 0;
  const auto add_field = [&](uefi::StringId label, Text& text) {
    PageItemDesc field = Item<gui::CValueEditBox>(kField);
    field.TakingFocus().Showing(u"", gui::ValueKind::kPassword).WithData([limits] { return limits; });
    field.On(gui::WidgetEvent::kPasswordKey,
             [&text](UiNode&, const gui::WidgetReport& key) { OnPasswordKey(text, key); });
    cells.push_back({0, y, Label(label, kFieldLabel)});
    cells.push_back({kFieldX, y, field});
    y += kFieldPitch;
  };
  if (password_required) add_field(str::kEnterCurrentPassword, typed.current);
  add_field(str::kCreateNewPassword, typed.fresh);
  add_field(str::kConfirmNewPassword, typed.confirmation);

  DialogBox dialog("password", kPasswordFrame, str::kEnterPassword);
  dialog.AddText(PromptText(question), theme::kParagraph);
  dialog.SkipTo(kFieldsY);
  dialog.AddRow(y, cells);
  dialog.AddButtons(str::kOk, str::kCancel);
  return dialog.Run();
}

PasswordDialogResult ValidatePasswordDialog(const ControlRecord& question, bool password_required,
                                            TypedPasswords& typed) {
  // The prompts at power-on know no case.
  if (question.variable == engine::kPasswordVariable || IsOnDrive(question)) {
    for (Text* text : {&typed.current, &typed.fresh, &typed.confirmation}) {
      for (char16_t& character : *text) character = ToUpperAscii(character);
    }
  }
  if (password_required) {
    if (typed.current.empty()) return PasswordDialogResult::kInvalid;
    if (!IsCurrentPassword(question, typed.current)) return PasswordDialogResult::kWrongCurrent;
    if (typed.fresh.empty() && typed.confirmation.empty() && !IsOnDrive(question)) return PasswordDialogResult::kClear;
  }
  const bool long_enough = typed.fresh.size() >= engine::GetQuestionMinimum(question.opcode);
  return long_enough && typed.fresh == typed.confirmation ? PasswordDialogResult::kStore
                                                          : PasswordDialogResult::kInvalid;
}

Status StorePassword(const ControlRecord& question, TextView password) {
  Bytes field(engine::GetQuestionWidth(question.opcode));
  CopyInto(field, TextBytes(password));
  engine::SetNewQuestionValue(&question, field);
  engine::SaveOldQuestionValue(&question);
  const ScopeExit forget([&] {
    Wipe(field);
    engine::SetNewQuestionValue(nullptr);
    engine::SaveOldQuestionValue(nullptr);
  });

  Status status;
  if (IsOnDrive(question)) {
    status = boot::SetDrivePasswordControl(question, password);
  } else if (engine::IsPasswordQuestion(question)) {
    status = engine::SetVariableSlice(question.variable, question.offset, engine::EncodePasswordText(field));
  } else {
    status = engine::SetVariableSlice(question.variable, question.offset, field);
  }
  boot::UpdateDriveSecuritySetupData();
  if (IsError(status) || !question.has_callback) return status;
  status = engine::CallQuestionCallback(question, engine::BrowserAction::kChanging);
  return status == Status::kUnsupported ? Status::kSuccess : status;
}

bool StoreOrTell(const ControlRecord& question, TextView password) {
  if (IsOk(StorePassword(question, password))) return true;
  ShowMessageBox({str::kError, str::kPasswordNotStored});
  return false;
}

}  // namespace

bool RunPasswordDialog(const ControlRecord& question) {
  while (true) {
    const bool password_required = IsPasswordRequired(question);
    TypedPasswords typed(LongestPassword(question));
    if (!AskForPasswords(question, password_required, typed)) return false;

    switch (ValidatePasswordDialog(question, password_required, typed)) {
      case PasswordDialogResult::kStore:
        return StoreOrTell(question, typed.fresh);
      case PasswordDialogResult::kClear:
        if (Confirm(kClearPasswordDesc)) return StoreOrTell(question, {});
        break;
      case PasswordDialogResult::kInvalid:
        if (!Confirm(kInvalidPasswordDesc)) return false;
        break;
      case PasswordDialogResult::kWrongCurrent:
        if (!Confirm(kRetryPasswordDesc)) return false;
        break;
    }
  }
}

}  // namespace frontend
