#include "frontend/storage/change_log.h"

#include <algorithm>

#include "engine/database/conditions.h"
#include "engine/database/database.h"
#include "engine/database/questions.h"
#include "engine/database/special_controls.h"
#include "engine/hii/strings.h"
#include "frontend/controls/control_row.h"
#include "gui/widgets/value.h"
#include "platform/base/colour_escape.h"
#include "platform/base/format.h"
#include "platform/uefi/variable.h"

namespace frontend {
namespace {

using engine::ControlRecord;
using engine::ControlType;

constexpr TextView kLogName = u"BiosEventLog";
constexpr Guid kLogGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;

constexpr Guid kListedFormSets[] = {engine::kBoardFormSetGuid, "B04535E3-3004-4946-9EB7-149428983053"_guid};
// The forms whose questions are tools and counters rather than settings.
constexpr engine::FormId kUnlistedForms[] = {10005, 10022, 10023, 10024, 10025, 10038, 10081, 10082, 10259, 10275};
constexpr engine::FormId kListedDriverForm = 0x7000;

bool Contains(const auto& range, const auto& value) { return std::ranges::find(range, value) != std::end(range); }

bool IsBoardFormSet(const Guid& guid) {
  const auto& board_form_sets = engine::Database().blob.form_sets;
  return guid == engine::kBoardFormSetGuid ||
         std::ranges::any_of(board_form_sets, [&](const auto& form_set) { return form_set.id.guid == guid; });
}

Text OptionText(const ControlRecord& control, uint64_t value) {
  const engine::OptionList list = engine::GetOptionList(control);
  if (list.options.empty()) return {};
  const auto match = std::ranges::find(list.options, value, &engine::Option::value);
  const engine::Option& option = match != list.options.end() ? *match : list.options.front();
  return engine::GetHiiString(list.hii_handle, option.text).value_or(Text());
}

// As the widget shows it, but for the log's lower-case hexadecimal digits.
Text FormatNumericValue(const ControlRecord& control, ByteSpan stored) {
  const gui::NumberDisplay shown = NumberDisplayOf(control);
  const gui::ValueKind kind = gui::IntegerKind(stored.size(), shown == gui::NumberDisplay::kSignedDecimal);
  Text text = gui::ValueToText(gui::Value::FromStorage(kind, stored), kind, shown);
  if (shown == gui::NumberDisplay::kHexadecimal) {
    std::ranges::transform(text, text.begin(),
                           [](char16_t c) { return c >= u'A' && c <= u'F' ? c + (u'a' - u'A') : c; });
  }
  return text;
}

void NoteChange(const ControlRecord& control, const engine::CacheArray& old_values, std::vector<Text>& lines) {
  // The variables of a form set that came later have nothing to be compared with.
  if (control.variable >= old_values.size() || !IsListedSetting(control)) return;
  const Text before = SettingValueText(control, old_values);
  const Text now = SettingValueText(control, engine::VariableCache());
  if (before == now) return;
  Text line = Format(u"%s [%s]->[%s]", SettingPrompt(control), before, now).substr(0, kLongestSettingLine);
  // A question may stand on several pages.
  if (!Contains(lines, line)) lines.push_back(std::move(line));
}

}  // namespace

bool IsListedPage(const engine::PageRecord& page) {
  if (!page.IsLive() || page.form_id == 0) return false;
  if (Contains(kListedFormSets, page.form_set.guid)) {
    return (!page.driver_page || page.form_id == kListedDriverForm) && !Contains(kUnlistedForms, page.form_id);
  }
  // The board lists those of its own forms that hold settings; every question of another driver's forms is one.
  return !IsBoardFormSet(page.form_set.guid);
}

bool IsListedSetting(const ControlRecord& control) {
  constexpr ControlType kListedTypes[] = {ControlType::kOneOf, ControlType::kCheckbox, ControlType::kNumeric,
                                          ControlType::kString};
  // Choosing there deletes an option at once; the value is no setting.
  if (control.variable == engine::kDeleteBootOptionVariable || control.variable == engine::kDeleteDriverOptionVariable)
    return false;
  if (!Contains(kListedTypes, control.type) || engine::GetConditionValue(control) != engine::kNotSpecial) return false;
  const engine::ConditionState state = engine::GetControlCondition(control);
  return state == engine::ConditionState::kNormal || state == engine::ConditionState::kGrayedOut;
}

Text SettingPrompt(const ControlRecord& control) {
  Text prompt = engine::GetHiiString(control.hii_handle, control.prompt).value_or(Text());
  prompt.erase(prompt.find_last_not_of(u' ') + 1);
  return prompt.erase(0, prompt.find_first_not_of(u' '));
}

Text SettingValueText(const ControlRecord& control, const engine::CacheArray& cache) {
  Bytes stored(engine::GetQuestionWidth(control.opcode));
  if (control.variable < cache.size() && control.offset < cache[control.variable].size()) {
    CopyInto(stored, ByteSpan(cache[control.variable]).subspan(control.offset));
  }
  switch (control.type) {
    case ControlType::kNumeric:
      return FormatNumericValue(control, stored);
    case ControlType::kString:
      return StripColorEscapes(TextFromBytes(stored));
    default:
      return StripColorEscapes(OptionText(control, gui::Value::FromStorage(gui::ValueKind::kUint64, stored).number()));
  }
}

Text TimeStamp() {
  uefi::Time now{};
  Discard(uefi::Runtime().GetTime(&now, nullptr));
  return Format(u"[%02d/%02d/%02d %02d:%02d:%02d]", now.year, now.month, now.day, now.hour, now.minute, now.second);
}

ChangeLog CollectSettingChanges(const engine::CacheArray& before) {
  ChangeLog log{.time_stamp = TimeStamp()};
  for (const Ref<engine::PageRecord>& page : engine::PageList()) {
    if (!IsListedPage(*page)) continue;
    for (const Ref<ControlRecord>& control : page->controls()) NoteChange(*control, before, log.lines);
  }
  return log;
}

void WriteChangeLog(const ChangeLog& log) {
  if (log.lines.empty()) return;
  Text strings = log.time_stamp + u'\0';
  for (const Text& line : log.lines) strings += line + u'\0';
  // The settings matter more than their log.
  Discard(uefi::SetVariable(kLogName, kLogGuid, uefi::kPersistentPublic, TextBytes(strings)));
}

std::vector<Text> ReadChangeLog() {
  const Result<Bytes> stored = uefi::GetVariableAlloc(kLogName, kLogGuid);
  return stored ? SplitChangeLog(*stored) : std::vector<Text>();
}

std::vector<Text> SplitChangeLog(ByteSpan stored) {
  std::vector<Text> lines;
  for (ByteSpan rest = stored; rest.size() >= sizeof(char16_t);) {
    lines.push_back(TextFromBytes(rest));
    rest = rest.subspan(std::min((lines.back().size() + 1) * sizeof(char16_t), rest.size()));
  }
  return lines;
}

}  // namespace frontend
