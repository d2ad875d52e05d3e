#include "frontend/controls/control_row.h"

#include <algorithm>
#include <utility>

#include "boot/setup/option_deletion.h"
#include "boot/setup/special_actions.h"
#include "engine/database/conditions.h"
#include "engine/database/database.h"
#include "engine/database/questions.h"
#include "engine/hii/callbacks.h"
#include "engine/hii/strings.h"
#include "engine/setup_flags.h"
#include "engine/variables/cache.h"
#include "engine/variables/control_values.h"
#include "engine/variables/indices.h"
#include "frontend/controls/clock_value.h"
#include "frontend/dialogs/password_dialog.h"
#include "frontend/dialogs/popups.h"
#include "frontend/entry_state.h"
#include "frontend/forms.h"
#include "frontend/lent_screen.h"
#include "frontend/monitor/live_values.h"
#include "frontend/theme.h"
#include "frontend/tree/navigation.h"
#include "gui/containers/flow_container.h"
#include "gui/widgets/divider.h"
#include "gui/widgets/drop_down_item.h"
#include "gui/widgets/image_item.h"
#include "gui/widgets/item_button.h"
#include "gui/widgets/picker.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/text_item.h"
#include "gui/widgets/toggle_switch.h"
#include "gui/widgets/value_edit_box.h"
#include "platform/base/format.h"
#include "platform/base/lifetime.h"
#include "strings/dialogs.h"

namespace frontend {
namespace {

using engine::ControlRecord;
using engine::ControlType;
using gui::Value;
using gui::ValueKind;
using gui::WidgetEvent;
using gui::WidgetState;

// A text whose prompt is exactly this draws a line across the page.
constexpr TextView kSeparatorPrompt = u":--:";

// --- The look of a row. Lengths are of the 1024 x 768 design.

constexpr int kRowWidth = 816;
constexpr int kValueWidth = 250;

constexpr int kRowGap = 12;
constexpr Layout kRow = attr::Width(kRowWidth) + attr::FitHeight(true) + attr::PaddingX(10) + attr::PaddingY(4) +
                        attr::GapX(kRowGap) + theme::kRowHighlight;
constexpr Layout kLabel = Size(500, 25) + theme::kLabel;
constexpr Layout kOneOfLabel = Size(500, 28) + theme::kLabel;
constexpr Layout kSubtitle = Size(780, 25) + theme::kHeading;
constexpr Layout kStatementLabel = Size(550, 25) + theme::kLabel + attr::TextColour(theme::kSoftText);
// A page of many short texts, such as a list of what the board has, in lower rows.
constexpr Layout kCompactSubtitle = Size(800, 20) + theme::kHeading;
constexpr Layout kCompactLabel = Size(500, 20) + theme::kLabel;
constexpr Layout kCompactTextValue = Size(250, 20) + theme::kLabel + attr::TextColour(theme::kSoftText);
constexpr Layout kButtonLabel = Size(700, 25) + theme::kFlatButton + attr::LabelAlign(gui::Align::kStart) +
                                attr::TextColour.Disabled(theme::kDisabled);
constexpr Layout kArrow = Size(15, 25) + attr::Image(art::kTreeCollapsed);
constexpr Layout kSeparator = Size(750, 10) + attr::TextColour(theme::kMutedText);

// A label that makes room for the live values beside its setting, by how many there are, so that the values still
// line up with those of the other rows.
constexpr int kNarrowedLabelWidths[] = {450, 400, 350, 300};
constexpr int kManyMarkersLabelWidth = 440;
constexpr Layout kMarker =
    Size(50, 28) + attr::TextSize(12) + attr::TextColour(theme::kAccent) + attr::Background(theme::kField);
constexpr Layout kWideMarker = kMarker + attr::Width(60);
constexpr size_t kMostMarkers = 4;

constexpr Layout kTextValue = Size(kValueWidth, 25) + theme::kLabel + attr::TextColour(theme::kSoftText);
constexpr Layout kOneOfValue = Size(kValueWidth, 28) + theme::kDropDown;
constexpr Layout kCheckboxValue = theme::kSwitch;
// A number is taken as it is left; a text only on Enter, since '+' and '-' would commit it too.
constexpr Layout kTextEditValue = Size(kValueWidth, 28) + theme::kEditBox;
constexpr Layout kEditValue = kTextEditValue + attr::CommitOnLeave(true);
constexpr Layout kPickerValue = Size(240, 28) + theme::kPicker;

bool IsSubtitle(const ControlRecord& control) {
  return control.type == ControlType::kSubtitle || control.opcode.op() == uefi::ifr::Op::kSubtitle;
}

bool IsSeparator(const ControlRecord& control) {
  return control.type == ControlType::kText && PromptText(control) == kSeparatorPrompt;
}

// A submenu, a password or an action is one button: its label.
bool IsButton(ControlType type) {
  return type == ControlType::kSubmenu || type == ControlType::kPrebuiltLink || type == ControlType::kPassword ||
         type == ControlType::kAction;
}

// Ordered lists, reset buttons and vendor checkboxes have a label and nothing to change them with.
bool HasValueWidget(const ControlRecord& control) {
  if (IsSubtitle(control) || IsSeparator(control) || IsButton(control.type)) return false;
  switch (control.type) {
    case ControlType::kText:
    case ControlType::kDate:
    case ControlType::kTime:
    case ControlType::kOneOf:
    case ControlType::kCheckbox:
    case ControlType::kNumeric:
    case ControlType::kString:
      return true;
    default:
      return false;
  }
}

size_t WidthOf(const ControlRecord& control) { return engine::GetQuestionWidth(control.opcode); }

Bytes ReadCached(const ControlRecord& control, size_t width) {
  Bytes value(width);
  if (IsError(engine::GetVariableSlice(control.variable, control.offset, value))) return {};
  return value;
}

// --- One-ofs.

std::optional<size_t> PositionOf(const std::vector<engine::Option>& options, uint64_t value) {
  const auto found = std::ranges::find(options, value, &engine::Option::value);
  if (found == options.end()) return std::nullopt;
  return static_cast<size_t>(found - options.begin());
}

// The position of the current choice. A stored value that is no choice is repaired in the cache: to the default when
// that is a choice, else to the smallest choice, in the question's full width.
std::optional<size_t> CurrentChoice(const ControlRecord& control) {
  const engine::ConditionState condition = engine::GetControlCondition(control);
  if (condition != engine::ConditionState::kNormal && condition != engine::ConditionState::kGrayedOut) {
    return std::nullopt;
  }
  const size_t width = WidthOf(control);
  const Bytes stored = ReadCached(control, width);
  if (stored.empty()) return std::nullopt;
  const std::vector<engine::Option> options = engine::GetOptionList(control).options;
  if (options.empty()) return std::nullopt;
  // Entry 0 of a list that deletes an option is the blank one; in an order, the value is a position, not a choice.
  if (control.variable == engine::kDeleteBootOptionVariable ||
      control.variable == engine::kDeleteDriverOptionVariable) {
    return 0;
  }
  if (const auto position = PositionOf(options, Value::FromStorage(ValueKind::kUint64, stored).number())) {
    return position;
  }
  if (control.variable == engine::kBootOrderVariable || control.variable == engine::kDriverOrderVariable) return 0;

  const auto repair = [&](size_t position) {
    const Bytes value = Value(options[position].value).ToStorage(width);
    return IsOk(engine::SetVariableSlice(control.variable, control.offset, value));
  };
  if (!control.standard_default.empty()) {
    Bytes fallback(width);
    if (IsOk(engine::GetVariableSlice(control.variable, control.offset, fallback,
                                      engine::ValueSource::kStandardDefaults))) {
      const auto position = PositionOf(options, Value::FromStorage(ValueKind::kUint64, fallback).number());
      if (position && repair(*position)) return position;
    }
  }
  const auto smallest =
      static_cast<size_t>(std::ranges::min_element(options, {}, &engine::Option::value) - options.begin());
  Discard(repair(smallest));
  return smallest;
}

// A form's callback may have refused the value, or a reset may now be due.
void AfterCommit(const ControlRecord& control, Status status, UiNode& node) {
  if (IsError(status)) {
    node.MarkForRefresh(RefreshLevel::kFull);
    return;
  }
  const bool needs_reset = control.type == ControlType::kString || control.type == ControlType::kOneOf ||
                           control.type == ControlType::kCheckbox || control.type == ControlType::kNumeric ||
                           control.type == ControlType::kOrderedList;
  if (needs_reset && control.reset_required) engine::Flags().reset_requested = true;
}

Status CallOwner(const ControlRecord& control) {
  if (!control.has_callback) return Status::kSuccess;
  return engine::CallQuestionCallback(control, engine::BrowserAction::kChanging);
}

Status CommitBytes(const ControlRecord& control, ByteSpan value) {
  engine::SaveOldQuestionValue(&control);
  TRY(engine::SetVariableSlice(control.variable, control.offset, value));
  return CallOwner(control);
}

constexpr MessageBoxDesc kSecureBootNoticeDesc = {str::kWarning, str::kSecureBootNotice};

// What the engine's special controls ask of setup.
class SetupHost final : public boot::SpecialControlHost {
 public:
  explicit SetupHost(const RowHost& rows) : rows_(rows) {}

  void RunSetupAction(boot::SetupAction action) override { rows_.run_setup_action(action); }
  void AskToSaveAndReset() override { rows_.ask_to_save_and_reset(); }
  void BeforeBoot() override { lent_.emplace(); }
  void AfterBoot() override { lent_.reset(); }
  void BootFailed() override { ShowMessageBox(kSecureBootNoticeDesc); }

 private:
  const RowHost& rows_;
  std::optional<LentScreen> lent_;
};

struct RowState {
  bool picker_open = false;  // A date or a time picker's own popup.
};

bool& PickerOpen() { return StateOf<Lifetime::kRun, RowState>().picker_open; }

// Live values beside a setting are read again every few seconds.
constexpr uint8_t kMarkerPeriod = 3;

// The monitor's choices that its driver answers are asked again this often, though they name no period.
constexpr uint8_t kMonitorChoicePeriod = 3;

// Settings other than the clock and actions are read again twice as often as their form's period, in whole seconds.
constexpr int kValueRefreshDivisor = 2 * engine::ControlFields::kRefreshPeriodsPerSecond;

// In seconds; a form asks in fifths of a second. An action counts its form's period as seconds.
uint8_t RefreshPeriod(const ControlRecord& control) {
  const bool is_clock = control.type == ControlType::kDate || control.type == ControlType::kTime;
  // The clock itself goes on, whether or not the form asks for it.
  if (is_clock && engine::GetClockStorage(control.opcode) == uefi::ifr::ClockStorage::kRealTimeClock) return 1;
  if (control.refresh_period == 0) {
    const engine::PageRecord* page = engine::GetPageRecord(control.page);
    const bool monitor_choice = control.type == ControlType::kOneOf && control.has_callback && page != nullptr &&
                                IsBoardForm(*page, kMonitorForm);
    return monitor_choice ? kMonitorChoicePeriod : 0;
  }
  int seconds = control.refresh_period / kValueRefreshDivisor;
  if (is_clock) seconds = control.refresh_period / engine::ControlFields::kRefreshPeriodsPerSecond;
  if (control.type == ControlType::kAction) seconds = control.refresh_period;
  return static_cast<uint8_t>(std::max(seconds, 1));
}

// A special submenu acts first: boots, runs an exit action, selects a drive. Its destination is then followed all the
// same, which repairing a driver may have changed.
void OpenSubmenu(ControlRecord& control, const RowHost& rows) {
  SetupHost host(rows);
  Discard(boot::RunSpecialControl(control, host));
  if (control.destination == engine::kNoPage) return;
  if (!control.has_callback) return rows.go_to_page(control.destination);
  engine::SaveOldQuestionValue(nullptr);
  const Status status = engine::CallQuestionCallback(control, engine::BrowserAction::kChanging);
  rows.go_to_page(IsOk(status) || status == Status::kUnsupported ? control.destination : control.page);
}

// On the tuning pages, a memory timing or a voltage shows beside its setting what the hardware uses now.
void AddMarkers(UiNode& row, UiNode& label, const ShownControl& shown, RowPlace place, const RowHost& host) {
  const ControlRecord& control = *shown.control;
  const engine::PageRecord* page = engine::GetPageRecord(control.page);
  if (place == RowPlace::kSearchResults || page == nullptr ||
      (!IsBoardForm(*page, kTuningForm) && !IsBoardForm(*page, kMemoryTimingForm)) ||
      (control.type != ControlType::kOneOf && control.type != ControlType::kString)) {
    return;
  }
  const std::optional<MonitoredItem> monitored = IsMonitoredItem(control.prompt);
  if (!monitored) return;
  const auto count = static_cast<size_t>(*monitored);
  const int markers = count < kMostMarkers ? static_cast<int>(count) + 1 : 1;
  const int width = count < kMostMarkers ? kNarrowedLabelWidths[count] : kManyMarkersLabelWidth;
  label.Amend(attr::Width(width - markers * kRowGap));
  const auto marker = [&](uint8_t selector, LayoutRef layout) {
    row.AppendChildNode(MakeRef<UiNode>(kWidget<gui::CTextBox>, layout,
                                        std::make_unique<ControlItem>(shown, RowPart::kMarker, place, host, selector)));
  };
  if (count >= kMostMarkers) return marker(static_cast<uint8_t>(count), kWideMarker);
  for (size_t selector = 0; selector <= count; ++selector) marker(static_cast<uint8_t>(selector), kMarker);
}

Text NumberedPrompt(TextView prompt, size_t number) {
  // The prompt is a driver's text, not a format: only its first "%d" is replaced.
  Text text(prompt.empty() ? TextView(u" ") : prompt);
  if (const size_t at = text.find(u"%d"); at != Text::npos) text.replace(at, 2, Format(u"%d", number));
  return text;
}

}  // namespace

ControlItem::ControlItem(const ShownControl& shown, RowPart part, RowPlace place, const RowHost& host, uint8_t selector)
    : control_(shown.control),
      prompt_(shown.prompt),
      help_(shown.help),
      number_(shown.number),
      part_(part),
      place_(place),
      host_(host),
      selector_(selector) {}

Text ControlItem::Prompt() const {
  if (prompt_) return *prompt_;
  return number_ ? NumberedPrompt(PromptText(*control_), *number_) : PromptText(*control_);
}
Text ControlItem::Help() const { return help_ ? *help_ : HelpText(*control_); }

ValueKind ControlItem::GetValueKind() const {
  const ControlRecord& control = *control_;
  if (part_ == RowPart::kLabel) return IsSeparator(control) ? ValueKind::kNone : ValueKind::kText;
  if (part_ == RowPart::kMarker) return ValueKind::kBadge;
  if (part_ != RowPart::kValue) return ValueKind::kNone;
  switch (control.type) {
    case ControlType::kDate:
      return ValueKind::kDate;
    case ControlType::kTime:
      return ValueKind::kTime;
    case ControlType::kOneOf:
      return ValueKind::kOneOf;
    case ControlType::kCheckbox:
      return ValueKind::kCheckbox;
    case ControlType::kNumeric:
      return gui::IntegerKind(WidthOf(control), NumberDisplayOf(control) == gui::NumberDisplay::kSignedDecimal);
    default:
      return ValueKind::kText;
  }
}

gui::WidgetData ControlItem::BuildWidgetData() {
  const ControlRecord& control = *control_;
  if (part_ != RowPart::kValue) return {};
  switch (control.type) {
    case ControlType::kOneOf: {
      const engine::OptionList list = engine::GetOptionList(control);
      gui::Options options;
      for (const engine::Option& option : list.options) {
        options.entries.push_back(engine::GetHiiString(list.hii_handle, option.text).value_or(Text()));
      }
      return options;
    }
    case ControlType::kNumeric:
      return gui::NumberLimits{engine::GetQuestionMinimum(control.opcode), engine::GetQuestionMaximum(control.opcode),
                               engine::GetQuestionStep(control.opcode), NumberDisplayOf(control)};
    case ControlType::kString:
      return gui::TextLimits{static_cast<uint16_t>(engine::GetQuestionMinimum(control.opcode)),
                             static_cast<uint16_t>(engine::GetQuestionMaximum(control.opcode))};
    default:
      return {};
  }
}

Value ControlItem::GetItemValue() {
  const ControlRecord& control = *control_;
  if (part_ == RowPart::kLabel) return Prompt();
  if (part_ == RowPart::kMarker) {
    // Only while the page that the row stands on is on show: the values are read from the hardware.
    const engine::PageRecord* shown = host_.shown_page();
    const bool live =
        shown != nullptr && (place_ == RowPlace::kFavourites ? IsBoardForm(*shown, kFavouritesForm)
                                                             : shown == engine::GetPageRecord(control.page));
    if (!live) return {};
    return GetMonitorItemText(control.prompt, MonitorSelector{selector_});
  }
  if (part_ != RowPart::kValue) return {};
  switch (control.type) {
    case ControlType::kText: {
      const uefi::StringId text = control.opcode.As<uefi::ifr::TextStatement>().text;
      return engine::GetHiiString(control.hii_handle, text).value_or(Text());
    }
    case ControlType::kDate:
    case ControlType::kTime:
      return ReadClock(control);
    case ControlType::kOneOf: {
      const std::optional<size_t> choice = CurrentChoice(control);
      return choice ? Value(*choice) : Value();
    }
    case ControlType::kCheckbox:
    case ControlType::kNumeric:
    case ControlType::kString:
      // A string that fills its field has no terminator; FromStorage ends it there.
      return Value::FromStorage(GetValueKind(), ReadCached(control, WidthOf(control)));
    default:
      return {};
  }
}

WidgetState ControlItem::ItemConditionState() {
  const ControlRecord& control = *control_;
  if (!control.IsPresentable()) return WidgetState::kHidden;
  switch (engine::GetControlCondition(control)) {
    case engine::ConditionState::kSuppressed:
      return WidgetState::kHidden;
    case engine::ConditionState::kGrayedOut:
      return WidgetState::kDisabled;
    case engine::ConditionState::kNormal:
      return control.read_only ? WidgetState::kDisabled : WidgetState::kNormal;
    default:
      return WidgetState::kNormal;
  }
}

bool ControlItem::TakesFocus() const {
  const ControlRecord& control = *control_;
  if (control.read_only) return false;
  if (part_ == RowPart::kLabel) return IsButton(control.type);
  return part_ == RowPart::kValue && control.type != ControlType::kText;
}

bool ControlItem::OnReport(UiNode& node, const gui::WidgetReport& report) {
  switch (report.event) {
    case WidgetEvent::kFocusEntered:
      if (part_ == RowPart::kRow && place_ != RowPlace::kSearchResults) {
        host_.show_help([control = control_, help = help_] { return help ? *help : HelpText(*control); });
      }
      return true;
    case WidgetEvent::kFocusLeft:
      if (part_ == RowPart::kRow && place_ != RowPlace::kSearchResults) host_.show_help({});
      return true;
    case WidgetEvent::kTextClicked:
      // A click on a prompt goes to the widget beside it.
      if (UiNode* row = node.parent(); row && part_ == RowPart::kLabel) FocusNode(*row);
      return true;
    case WidgetEvent::kActivated:
      PickerOpen() = false;
      if (part_ == RowPart::kLabel || part_ == RowPart::kValue) Activate(node, report.value);
      return true;
    case WidgetEvent::kPickerOpened:
    case WidgetEvent::kPickerClosed:
      PickerOpen() = report.event == WidgetEvent::kPickerOpened;
      return true;
    default:
      return false;
  }
}

void ControlItem::Activate(UiNode& node, const Value& value) {
  const Ref<UiNode> alive(&node);
  ControlRecord& control = *control_;
  const Ref<ControlRecord> held(&control);
  Status status = Status::kSuccess;
  switch (control.type) {
    case ControlType::kSubmenu:
    case ControlType::kPrebuiltLink:
      return OpenSubmenu(control, host_);
    case ControlType::kPassword:
      if (RunPasswordDialog(control)) RefreshAfterChange();
      return;
    case ControlType::kAction:
      Discard(engine::ProcessActionConfig(control));
      if (control.has_callback) {
        engine::SaveOldQuestionValue(nullptr);
        Discard(engine::CallQuestionCallback(control, engine::BrowserAction::kChanging));
      }
      RefreshAfterChange();
      return;
    case ControlType::kDate:
    case ControlType::kTime: {
      const uefi::Time* picked = value.time();
      if (picked == nullptr) break;
      status = WriteClock(control, *picked);
      if (IsOk(status) && IsStoredInVariable(control)) status = CallOwner(control);
      break;
    }
    case ControlType::kOneOf: {
      const std::vector<engine::Option> options = engine::GetOptionList(control).options;
      if (value.number() >= options.size()) return;
      const engine::Option& chosen = options[value.number()];
      status = CommitBytes(control, Value(chosen.value).ToStorage(WidthOf(control)));
      if (IsOk(status) && control.variable == engine::kLanguageVariable) FollowCachedLanguage();
      if (IsOk(status) && value.number() != 0 && control.variable == engine::kDeleteBootOptionVariable) {
        Discard(boot::DeleteBootOption(static_cast<uint16_t>(chosen.value)));
        host_.show_rebuilt_page();
      } else if (IsOk(status) && value.number() != 0 && control.variable == engine::kDeleteDriverOptionVariable) {
        boot::DeleteDriverOption(static_cast<uint16_t>(chosen.value));
        host_.show_rebuilt_page();
      }
      break;
    }
    case ControlType::kCheckbox:
    case ControlType::kNumeric:
    case ControlType::kString:
      if (value.empty()) return;
      status = CommitBytes(control, value.ToStorage(WidthOf(control)));
      break;
    default:
      return;
  }
  AfterCommit(control, status, node);
  RefreshAfterChange();
}

void BuildControlRow(UiNode& list, const ShownControl& shown, RowPlace place, const RowHost& host) {
  const ControlRecord& control = *shown.control;
  if (!control.IsPresentable()) return;
  const auto item = [&](RowPart part) { return std::make_unique<ControlItem>(shown, part, place, host); };

  const Ref<UiNode> row = MakeRef<UiNode>(kWidget<gui::CFlowContainer>, kRow, item(RowPart::kRow));
  const engine::PageRecord* page = engine::GetPageRecord(control.page);
  const bool compact = page != nullptr && IsBoardForm(*page, kCompactTextForm);
  const bool with_arrow = place != RowPlace::kSearchResults && control.type == ControlType::kSubmenu;
  if (with_arrow) row->AppendChildNode(MakeRef<UiNode>(kWidget<gui::CImageItem>, kArrow, item(RowPart::kArrow)));

  if (IsSeparator(control)) {
    row->AppendChildNode(MakeRef<UiNode>(kWidget<gui::CDivider>, kSeparator, item(RowPart::kLabel)));
  } else if (IsButton(control.type)) {
    row->AppendChildNode(MakeRef<UiNode>(kWidget<gui::CItemButton>, kButtonLabel, item(RowPart::kLabel)));
  } else {
    const gui::Layout* label = &kLabel;
    if (compact && IsSubtitle(control)) {
      label = &kCompactSubtitle;
    } else if (compact && control.type == ControlType::kText) {
      label = &kCompactLabel;
    } else if (IsSubtitle(control)) {
      label = &kSubtitle;
    } else if (control.type == ControlType::kOneOf) {
      label = &kOneOfLabel;
    } else if (control.type == ControlType::kStatement) {
      label = &kStatementLabel;
    }
    const Ref<UiNode> label_node = MakeRef<UiNode>(kWidget<gui::CTextItem>, *label, item(RowPart::kLabel));
    row->AppendChildNode(label_node);
    AddMarkers(*row, *label_node, shown, place, host);
  }

  if (HasValueWidget(control)) {
    struct Widget {
      WidgetType type;
      LayoutRef layout;
    };
    const Widget value = [&]() -> Widget {
      switch (control.type) {
        case ControlType::kText:
          return {kWidget<gui::CTextItem>, compact ? kCompactTextValue : kTextValue};
        case ControlType::kDate:
          return {kWidget<gui::CDatePicker>, kPickerValue};
        case ControlType::kTime:
          return {kWidget<gui::CTimePicker>, kPickerValue};
        case ControlType::kOneOf:
          return {kWidget<gui::CDropDownItem>, kOneOfValue};
        case ControlType::kCheckbox:
          return {kWidget<gui::CToggleSwitch>, kCheckboxValue};
        case ControlType::kString:
          return {kWidget<gui::CValueEditBox>, kTextEditValue};
        default:
          return {kWidget<gui::CValueEditBox>, kEditValue};
      }
    }();
    row->AppendChildNode(MakeRef<UiNode>(value.type, value.layout, item(RowPart::kValue)));
  }
  list.AppendChildNode(row);
}

gui::NumberDisplay NumberDisplayOf(const ControlRecord& control) {
  if (control.opcode.op() != uefi::ifr::Op::kNumeric) return gui::NumberDisplay::kHexadecimal;
  switch (control.opcode.As<uefi::ifr::Numeric>().flags & uefi::ifr::Numeric::kDisplayMask) {
    case uefi::ifr::Numeric::kDisplaySigned:
      return gui::NumberDisplay::kSignedDecimal;
    case uefi::ifr::Numeric::kDisplayHexadecimal:
      return gui::NumberDisplay::kHexadecimal;
    default:
      return gui::NumberDisplay::kUnsignedDecimal;
  }
}

engine::ControlRecord* ControlOf(const UiNode& node) {
  ControlItem* item = node.item().AsControlItem();
  return item ? &item->control() : nullptr;
}

UiNode* FindRowOfControl(const UiNode& list, const engine::ControlRecord& control) {
  const ControlKey wanted = KeyOf(control);
  for (const Ref<UiNode>& row : list.children()) {
    ControlItem* item = row->item().AsControlItem();
    if (item && item->part() == RowPart::kRow && item->key() == wanted) return row.get();
  }
  return nullptr;
}

void RefreshTimedRows(UiNode& list) {
  if (PickerOpen() || !gui::DropDownClosed()) return;
  bool changed = false;
  // A driver's callback may change the page.
  const std::vector<Ref<UiNode>> rows(list.children().begin(), list.children().end());
  for (const Ref<UiNode>& row : rows) {
    // The driver's clock runs whether or not its row is on show, which it seldom is; the rows then show what the
    // driver has changed.
    if (ControlItem* item = row->item().AsControlItem();
        item != nullptr && item->part() == RowPart::kRow && engine::IsPolledAction(item->control().opcode)) {
      if (item->countdown_ > 1) {
        --item->countdown_;
      } else {
        const ControlRecord& control = item->control();
        item->countdown_ = RefreshPeriod(control);
        if (control.has_callback) Discard(engine::CallActionCallback(control));
        changed = true;
      }
    }
    for (const Ref<UiNode>& part : row->children()) {
      ControlItem* item = part->item().AsControlItem();
      if (item == nullptr || (item->part() != RowPart::kValue && item->part() != RowPart::kMarker)) continue;
      const ControlRecord& control = item->control();
      const bool is_marker = item->part() == RowPart::kMarker;
      const uint8_t period = is_marker ? kMarkerPeriod : RefreshPeriod(control);
      if (period == 0 || part->state() == WidgetState::kHidden) continue;
      if (item->countdown_ > 1) {
        --item->countdown_;
        continue;
      }
      item->countdown_ = period;
      // The clock is read by the value itself; anything else is fetched from its store or its driver first.
      if (!is_marker && control.type != ControlType::kDate && control.type != ControlType::kTime) {
        Discard(engine::RefreshControlValue(control));
      }
      part->MarkForRefresh(RefreshLevel::kValue);
      changed = true;
    }
  }
  if (changed) RefreshAfterChange();
}

void RefreshAfterChange() {
  if (UiNode* page = CurrentPage().get()) Refresh(*page);
  if (UiNode* shown = LastShownPage(); shown && shown != CurrentPage().get()) Refresh(*shown);
}

}  // namespace frontend
