#include "frontend/dialogs/date_time_handlers.h"

#include "platform/base/format.h"

namespace frontend {
namespace {

using engine::ControlActionKind;
using engine::ControlActionRecord;
using engine::DateTimeControl;
using engine::kDateTimeFields;

// Month and day keep the last two digits typed, the year the last four.
constexpr size_t kFieldDigits = 2;
constexpr size_t kYearDigits = 4;
constexpr uint8_t kYearField = 2;

// The timed refresh, which only a control that is not being edited takes.
Status OnTick(DateTimeControl& control) {
  if (control.editing || control.refresh_ticks == 0 || engine::PageHasOpenPopup(control.record->page)) {
    return Status::kUnsupported;
  }
  if (--control.countdown != 0) return Status::kUnsupported;
  control.countdown = control.refresh_ticks;
  return engine::ReloadControlValue(control);
}

// A click activates only where the control begins.
KeyAction ActionOf(const DateTimeControl& control, const ControlActionRecord& action) {
  if (action.kind == ControlActionKind::kKey) return engine::KeyToAction(action.key);
  const bool activates =
      engine::ClickToAction(action.click) == KeyAction::kEnter && action.click.column == control.left_column;
  return activates ? KeyAction::kEnter : KeyAction::kNone;
}

void ResetCursor(DateTimeControl& control) {
  control.cursor_offset = 0;
  control.cursor_mark = engine::kNoCursorMark;
}

void NextField(DateTimeControl& control) { control.field = (control.field + 1) % kDateTimeFields; }
void PreviousField(DateTimeControl& control) {
  control.field = (control.field + kDateTimeFields - 1) % kDateTimeFields;
}

void Commit(DateTimeControl& control) {
  if (control.editing) Discard(engine::CommitTimeField(control));
}

// Keeps the newest `kept` characters, the typed one among them.
void TypeDigit(Text& digits, char16_t digit, size_t kept) {
  digits += digit;
  if (digits.size() > kept) digits.erase(0, digits.size() - kept);
}

uint8_t TimeFieldValue(const DateTimeControl& control) {
  const uint8_t values[] = {control.value.hour, control.value.minute, control.value.second};
  return values[control.field % kDateTimeFields];
}

Status TimeKey(DateTimeControl& control, KeyAction action, char16_t character) {
  switch (action) {
    case KeyAction::kTab:
      Commit(control);
      NextField(control);
      return Status::kSuccess;
    case KeyAction::kEnter:
      control.editing = true;
      Commit(control);
      ResetCursor(control);
      NextField(control);
      return Status::kSuccess;
    case KeyAction::kShiftTab:
      Commit(control);
      PreviousField(control);
      return Status::kSuccess;
    case KeyAction::kPlus:
    case KeyAction::kMinus:
      Commit(control);
      Discard(action == KeyAction::kPlus ? engine::TimeFieldIncrement(control) : engine::TimeFieldDecrement(control));
      control.editing = true;
      return Status::kSuccess;
    case KeyAction::kEscape:
      if (!control.editing) return Status::kUnsupported;
      control.editing = false;
      control.digits.clear();
      return Status::kSuccess;
    case KeyAction::kDigit:
      if (!control.editing) {
        control.editing = true;
        control.digits = Format(u"%d", TimeFieldValue(control));
      }
      TypeDigit(control.digits, character, kFieldDigits);
      return engine::TimeControlMethods().draw(control);
    default:
      Commit(control);
      return Status::kUnsupported;
  }
}

Status DateKey(DateTimeControl& control, KeyAction action, char16_t character) {
  switch (action) {
    case KeyAction::kTab:
    case KeyAction::kEnter:
      NextField(control);
      return Status::kSuccess;
    case KeyAction::kShiftTab:
      PreviousField(control);
      return Status::kSuccess;
    case KeyAction::kPlus:
      Discard(engine::DateFieldIncrement(control));
      control.editing = true;
      return Status::kSuccess;
    case KeyAction::kMinus:
      Discard(engine::DateFieldDecrement(control));
      control.editing = true;
      return Status::kSuccess;
    case KeyAction::kEscape:
      if (!control.editing) return Status::kUnsupported;
      control.editing = false;
      return Status::kSuccess;
    case KeyAction::kDigit: {
      const bool year = control.field == kYearField;
      if (!control.editing) {
        control.editing = true;
        const uefi::Time& date = control.value;
        control.digits = year ? Format(u"%04d", date.year) : Format(u"%d", control.field == 0 ? date.month : date.day);
      }
      TypeDigit(control.digits, character, year ? kYearDigits : kFieldDigits);
      Discard(engine::DateControlMethods().draw(control));
      return Status::kUnsupported;
    }
    default:
      return Status::kUnsupported;
  }
}

using KeyHandler = Status (*)(DateTimeControl&, KeyAction, char16_t);

Status HandleDateOrTime(DateTimeControl& control, const ControlActionRecord& action, KeyHandler handler) {
  if (action.kind == ControlActionKind::kTick) return OnTick(control);
  if (!control.active || control.read_only) return Status::kUnsupported;
  TRY(engine::GetDateTimeValue(control));
  const Status status = handler(control, ActionOf(control, action), action.key.key.unicode_char);
  ResetCursor(control);
  return status;
}

}  // namespace

void PatchDateTimeControls() {
  engine::DateControlMethods() = {ControlDrawStub, DateHandleAction};
  engine::TimeControlMethods().handle_action = TimeHandleAction;
  engine::NumericControlMethods() = {ControlDrawStub, NumericHandleAction};
}

Status ControlDrawStub(DateTimeControl&) { return Status::kUnsupported; }

Status DateHandleAction(DateTimeControl& control, const ControlActionRecord& action) {
  return HandleDateOrTime(control, action, DateKey);
}

Status TimeHandleAction(DateTimeControl& control, const ControlActionRecord& action) {
  return HandleDateOrTime(control, action, TimeKey);
}

// The value edit box has the numeric keys.
Status NumericHandleAction(DateTimeControl& control, const ControlActionRecord& action) {
  return action.kind == ControlActionKind::kTick ? OnTick(control) : Status::kUnsupported;
}

}  // namespace frontend
