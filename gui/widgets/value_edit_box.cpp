#include "gui/widgets/value_edit_box.h"

#include <algorithm>

#include "gui/core/application.h"
#include "gui/core/soft_pointer.h"
#include "gui/widgets/labels.h"
#include "platform/base/lifetime.h"

namespace gui {
namespace {

constexpr char16_t kMask = u'*';
constexpr int kCaretRoom = 3;

// What a commit that runs now was made by.
struct TextCommit {
  uint64_t flags = 0;
};

uint64_t& TextCommitFlagsNow() { return StateOf<Lifetime::kSession, TextCommit>().flags; }

// Holds every number of every kind, and the sum of any two.
using Wide = __int128;

Wide Widened(uint64_t number, ValueKind kind) { return IsSigned(kind) ? Wide{static_cast<int64_t>(number)} : number; }

struct Range {
  Range(const NumberLimits& limits, ValueKind kind)
      : minimum(Widened(ReadIntegerValue(limits.minimum, kind), kind)),
        maximum(Widened(ReadIntegerValue(limits.maximum, kind), kind)) {}

  bool Contains(Wide number) const { return number >= minimum && number <= maximum; }

  Wide minimum;
  Wide maximum;
};

const uefi::InputKey& LastKey() { return CApplication::Instance().GetLastKey().key; }

}  // namespace

uint64_t TextCommitFlags() { return TextCommitFlagsNow(); }

CValueEditBox::CValueEditBox(CView& parent) : CItemWidget(parent), label_(AddLineLabel(GetContentView())) {
  SetTextVAlign(label_, Align::kStart);
  ShowFrame(true);
  UpdateStateColours();
}

CValueEditBox::~CValueEditBox() {
  WipeText(value_text_);
  WipeText(edit_text_);
}

CView& CValueEditBox::GetChildHost() { return label_.GetView(); }

void CValueEditBox::ReadAttributes(const Layout& layout) {
  StyleLabel(label_);
  if (const auto align = layout.Get(attr::LabelAlign)) SetTextVAlign(label_, *align);
  layout.Apply(attr::LabelX, label_.GetView(), &CView::SetX);
  layout.Read(attr::CommitOnLeave, commit_on_leave_);
}

TextLimits CValueEditBox::LengthLimits() const {
  const ValueKind kind = value_kind();
  if (kind == ValueKind::kText || IsMasked()) return data<TextLimits>() ? *data<TextLimits>() : TextLimits();
  if (!IsInteger(kind)) return {};

  const NumberLimits limits = number_limits();
  const auto digits = [&](uint64_t bound) {
    return static_cast<uint16_t>(CountValueDigits(bound, kind, limits.display));
  };
  // Between a negative minimum and the maximum lie numbers shorter than both.
  if (Range(limits, kind).minimum < 0) return {0, std::max(digits(limits.minimum), digits(limits.maximum))};
  return {digits(limits.minimum), digits(limits.maximum)};
}

void CValueEditBox::OnValueChanged() {
  lengths_ = GetBoundValue().empty() ? TextLimits() : LengthLimits();
  Text shown = ValueToText(GetBoundValue(), value_kind(), number_limits().display);
  SetValueText(shown);
  if (IsMasked()) WipeText(shown);
}

void CValueEditBox::SetValueText(TextView text) {
  Text replacement(text);
  // A password leaves no copy behind in the pool.
  if (IsMasked()) WipeText(value_text_);
  value_text_ = std::move(replacement);
  edited_ = false;
  DiscardTyping();
}

void CValueEditBox::DiscardTyping() {
  WipeText(edit_text_);
  // Growing would leave copies of a password behind.
  if (IsMasked()) edit_text_.reserve(lengths_.maximum);
  edit_text_.assign(value_text_, 0, lengths_.maximum);
  Rearrange();
}

Text CValueEditBox::GetShownText() const {
  if (IsMasked()) return Text(edit_text_.size(), kMask);
  return edited_ ? edit_text_ : value_text_;
}

void CValueEditBox::ArrangeParts() {
  const Text text = GetShownText();
  CView& view = label_.GetView();
  const int text_width = MeasureTextRun(text, label_.TextPaint()) + kCaretRoom;
  if (FitsHeight()) SetContentHeight(TextHeight(label_, text_width));
  if (FitsWidth()) SetContentWidth(view.GetX() + text_width);
  view.SetSize(std::max(content_width() - view.GetX() - frame().inset, 0), content_height());

  // Typing goes on at the end, so that is the part of a long text to show.
  const bool typing = IsFocused() && IsInteractive() && lengths_.maximum > 0;
  TextView shown = text;
  for (int excess = text_width - view.GetWidth(); typing && excess > 0 && !shown.empty(); shown.remove_prefix(1)) {
    excess -= MeasureTextRun(shown.substr(0, 1), label_.TextPaint());
  }
  label_.SetText(shown);
  label_.SetCaret(typing ? std::optional(shown.size()) : std::nullopt);
}

void CValueEditBox::UpdateStateColours() {
  CItemWidget::UpdateStateColours();
  UpdateBackground();
  label_.GetView().SetForegroundColour(TextColour());
  Rearrange();
}

bool CValueEditBox::OnKey(KeyAction action) {
  // A dialog's button may call this, from outside the box's own events.
  const auto alive = KeepAlive();
  const bool handled = EditBoxOnKey(action);
  Rearrange();
  return handled;
}

bool CValueEditBox::EditBoxOnKey(KeyAction action) {
  switch (action) {
    case KeyAction::kLeft:
    case KeyAction::kRight:
    case KeyAction::kUp:
    case KeyAction::kDown:
    case KeyAction::kTab:
      return CItemWidget::OnKey(action);
    case KeyAction::kShiftTab:
      return false;
    case KeyAction::kEnter:
      return Commit();
    case KeyAction::kPlus:
    case KeyAction::kMinus:
      return OnPlusOrMinus(action);
    case KeyAction::kBackspace:
      return Erase();
    case KeyAction::kSpace:
      return TypeSpace();
    default:
      return Type(action);
  }
}

bool CValueEditBox::Type(KeyAction action) {
  const uefi::InputKey key = LastKey();
  const bool replaces = commit_on_leave_ && !edited_ && lengths_.maximum > 0;
  if (key.scan_code != uefi::kScanNull || (edit_text_.size() >= lengths_.maximum && !replaces)) {
    return CItemWidget::OnKey(action);
  }
  const char16_t character = key.unicode_char;
  if (character == 0) return false;

  Report({WidgetEvent::kEditStarted});
  if (replaces) WipeText(edit_text_);
  edited_ = true;
  if (IsMasked()) return TypeMasked(action, character);
  if (!IsInteger(value_kind())) {
    edit_text_ += character;
  } else if (DigitValue(character, number_limits().display)) {
    edit_text_ += ToUpperAscii(character);
  }
  return true;
}

bool CValueEditBox::TypeMasked(KeyAction action, char16_t character) {
  Report({.event = WidgetEvent::kPasswordKey, .key = action, .character = &character});
  if (character == 0 || character == kRefusedCharacter) return false;
  edit_text_ += character;
  return true;
}

bool CValueEditBox::TypeSpace() {
  if (value_kind() != ValueKind::kText || edit_text_.size() >= lengths_.maximum) return false;
  edited_ = true;
  edit_text_ += u' ';
  return true;
}

bool CValueEditBox::Erase() {
  if (edit_text_.empty()) return false;
  if (!edited_) Report({WidgetEvent::kEditStarted});
  // The owner may have bound another value.
  if (!edit_text_.empty()) edit_text_.pop_back();
  edited_ = true;
  if (IsMasked()) {
    char16_t character = LastKey().unicode_char;
    Report({.event = WidgetEvent::kPasswordKey, .key = KeyAction::kBackspace, .character = &character});
  }
  return true;
}

// Except in a password, the key counts as not handled, and so goes on to the page.
bool CValueEditBox::OnPlusOrMinus(KeyAction action) {
  const bool up = action == KeyAction::kPlus;
  if (IsMasked()) {
    return LastKey().scan_code == uefi::kScanNull && edit_text_.size() < lengths_.maximum &&
           TypeMasked(action, LastKey().unicode_char);
  }
  if (IsInteger(value_kind())) {
    StepNumber(up);
  } else if (commit_on_leave_) {
    const uint64_t flag = up ? kCommittedByPlus : kCommittedByMinus;
    TextCommitFlagsNow() |= flag;
    Commit();
    TextCommitFlagsNow() &= ~flag;
  } else {
    Type(KeyAction::kLetter);
  }
  return false;
}

void CValueEditBox::StepNumber(bool up) {
  if (value_text_.empty()) return;
  Report({WidgetEvent::kEditStarted});

  const NumberLimits limits = number_limits();
  const Range range(limits, value_kind());
  const Wide number = Widened(TextToValue(value_text_, value_kind(), limits.display).number(), value_kind());
  const Wide stepped = up ? number + limits.step : number - limits.step;
  const bool within = up ? stepped <= range.maximum : stepped >= range.minimum;
  const Text text = ValueToText(static_cast<uint64_t>(within ? stepped : number), value_kind(), limits.display);
  if (text.size() <= lengths_.maximum) SetValueText(text);
  if (commit_on_leave_) Commit();
}

bool CValueEditBox::Commit() {
  ReleaseInputPanel();
  if (lengths_.maximum == 0) return false;
  if (IsMasked()) return CommitPassword();
  if (IsInteger(value_kind())) {
    CommitNumber();
  } else {
    CommitText();
  }
  return true;
}

void CValueEditBox::CommitNumber() {
  const NumberLimits limits = number_limits();
  const Range range(limits, value_kind());
  const Value typed = TextToValue(edit_text_, value_kind(), limits.display);
  const Wide number = Widened(typed.number(), value_kind());
  if (typed.empty() || edit_text_.size() < lengths_.minimum || !range.Contains(number)) {
    // The message box takes the focus, and leaving must not commit a second time.
    edited_ = false;
    Report({WidgetEvent::kInvalidInput});
    DiscardTyping();
    return;
  }
  const uint64_t off_grid = limits.step != 0 ? static_cast<uint64_t>(number - range.minimum) % limits.step : 0;
  const uint64_t snapped = typed.number() - off_grid;
  SetValueText(ValueToText(snapped, value_kind(), limits.display));
  if (GetView().IsEnabled()) Report({WidgetEvent::kActivated, snapped});
}

void CValueEditBox::CommitText() {
  const bool valid = edit_text_.size() >= lengths_.minimum;
  SetValueText(valid ? edit_text_ : value_text_);
  if (valid) Report({WidgetEvent::kActivated, value_text_});
}

// Enter moves on to the next field.
bool CValueEditBox::CommitPassword() {
  edited_ = false;
  WidgetReport entered{WidgetEvent::kPasswordEntered, edit_text_};
  bool moved = false;
  for (Ref<CView> view = GetView().GetParent(); view && !moved; view = view->GetParent()) {
    moved = view->OnKey(KeyAction::kDown);
  }
  Report(entered);
  // The owner has taken what it needs.
  entered.value.Wipe();
  return moved;
}

void CValueEditBox::CommitIfLeft() {
  if (commit_on_leave_ && edited_) Commit();
}

void CValueEditBox::OnClick(const PointerEvent&) {
  if (!IsInteractive()) return;
  const bool decimal = IsInteger(value_kind()) && number_limits().display != NumberDisplay::kHexadecimal;
  RaiseInputPanelForEdit(decimal ? uefi::InputMode::kDecimal : uefi::InputMode::kText);
}

void CValueEditBox::OnReleaseElsewhere(const PointerEvent&) {
  if (!IsInteractive()) return;
  if (!IsInputPanelPressed()) ReleaseInputPanel();
  CommitIfLeft();
}

void CValueEditBox::OnFocusLost() {
  CItemWidget::OnFocusLost();
  if (edit_text_.empty()) DiscardTyping();
  CommitIfLeft();
  ReleaseInputPanel();
}

}  // namespace gui
