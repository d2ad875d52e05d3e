#include "engine/controls/date_time_control.h"

#include <algorithm>

#include "engine/database/questions.h"
#include "engine/hii/callbacks.h"
#include "engine/variables/cache.h"
#include "engine/variables/control_values.h"
#include "platform/base/calendar.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/system_table.h"

namespace engine {
namespace {

constexpr uint8_t kMonths = 12;
constexpr uint8_t kLongestMonth = 31;
constexpr uint8_t kHours = 24;
constexpr uint8_t kMinutes = 60;

Status DrawNothing(DateTimeControl&) { return Status::kSuccess; }
Status NoAction(DateTimeControl&, const ControlActionRecord&) { return Status::kUnsupported; }

// The front end puts its own in when setup is entered; they stay for the boot.
struct MethodTables {
  ControlMethodTable date = {DrawNothing, NoAction};
  ControlMethodTable time = {DrawNothing, NoAction};
  ControlMethodTable numeric = {DrawNothing, NoAction};
};

MethodTables& Tables() { return StateOf<Lifetime::kBoot, MethodTables>(); }

Status WriteClock(DateTimeControl& control) {
  TRY(uefi::Runtime().SetTime(&control.value));
  if (!control.record->has_callback) return Status::kSuccess;
  const Status status = CallQuestionCallback(*control.record, BrowserAction::kChanging);
  return status == Status::kUnsupported ? Status::kSuccess : status;
}

// The field's value and its range.
struct Field {
  uint8_t* value;
  uint8_t count;
};

Field TimeField(DateTimeControl& control) {
  switch (control.field) {
    case 0:
      return {&control.value.hour, kHours};
    case 1:
      return {&control.value.minute, kMinutes};
    default:
      return {&control.value.second, kMinutes};
  }
}

Status StepTime(DateTimeControl& control, int step) {
  const auto [value, count] = TimeField(control);
  *value = static_cast<uint8_t>((*value + count + step) % count);
  return WriteClock(control);
}

Status StepDate(DateTimeControl& control, int step) {
  uefi::Time& date = control.value;
  switch (control.field) {
    case 0:
      date.month = static_cast<uint8_t>((date.month - 1 + kMonths + step) % kMonths + 1);
      break;
    case 1:
      date.day = static_cast<uint8_t>((date.day - 1 + kLongestMonth + step) % kLongestMonth + 1);
      break;
    default:
      date.year = static_cast<uint16_t>(date.year + step);
      break;
  }
  // The clock takes no day beyond the month's end.
  date.day = std::min<uint8_t>(date.day, static_cast<uint8_t>(DaysInMonth(date.year, date.month)));
  return WriteClock(control);
}

}  // namespace

ControlMethodTable& DateControlMethods() { return Tables().date; }
ControlMethodTable& TimeControlMethods() { return Tables().time; }
ControlMethodTable& NumericControlMethods() { return Tables().numeric; }

DateTimeControl MakeDateTimeControl(Ref<ControlRecord> record) {
  DateTimeControl control{.record = std::move(record)};
  control.read_only = control.record->read_only;
  control.refresh_ticks = control.record->refresh_period;
  control.countdown = control.refresh_ticks;
  return control;
}

Status GetDateTimeValue(DateTimeControl& control) { return uefi::Runtime().GetTime(&control.value, nullptr); }

Status TimeFieldIncrement(DateTimeControl& control) { return StepTime(control, 1); }
Status TimeFieldDecrement(DateTimeControl& control) { return StepTime(control, -1); }
Status DateFieldIncrement(DateTimeControl& control) { return StepDate(control, 1); }
Status DateFieldDecrement(DateTimeControl& control) { return StepDate(control, -1); }

Status CommitTimeField(DateTimeControl& control) {
  unsigned typed = 0;
  for (const char16_t digit : control.digits) typed = typed * 10 + (digit - u'0');
  const auto [value, count] = TimeField(control);
  if (!control.digits.empty()) *value = static_cast<uint8_t>(std::min<unsigned>(typed, count - 1u));
  control.digits.clear();
  control.editing = false;
  return WriteClock(control);
}

Status ReloadControlValue(DateTimeControl& control) {
  const ControlRecord& record = *control.record;
  if (record.type == ControlType::kDate || record.type == ControlType::kTime) return Status::kSuccess;
  if (record.type != ControlType::kNumeric) return Status::kInvalidParameter;
  CacheArray store(VariableCache().size());
  ReloadCacheEntry(store, record.variable);
  if (store[record.variable].empty()) return Status::kNotFound;
  Bytes stored(GetStorageWidth(record));
  TRY(ReadCacheSlice(store, record.variable, record.offset, stored));
  Bytes cached(stored.size());
  TRY(GetVariableSlice(record.variable, record.offset, cached));
  if (cached != stored) return SetVariableSlice(record.variable, record.offset, stored);
  return record.has_callback ? CallQuestionCallback(record, BrowserAction::kRetrieve) : Status::kSuccess;
}

bool PageHasOpenPopup(PageId /*page*/) {
  // The text popups run loops of their own, so while one is open no other control is asked anything.
  return false;
}

}  // namespace engine
