#include "frontend/controls/clock_value.h"

#include "engine/database/questions.h"
#include "engine/hii/callbacks.h"
#include "engine/variables/cache.h"
#include "platform/uefi/system_table.h"

namespace frontend {
namespace {

using engine::ControlRecord;
using engine::ControlType;
using uefi::ifr::ClockStorage;

struct [[gnu::packed]] StoredDate {
  uint16_t year;
  uint8_t month, day;
};
struct [[gnu::packed]] StoredTime {
  uint8_t hour, minute, second;
};

template <typename Stored>
std::optional<Stored> ReadStored(const ControlRecord& control) {
  Stored stored{};
  if (IsError(engine::GetVariableSlice(control.variable, control.offset, MutableBytesOf(stored)))) return std::nullopt;
  return stored;
}

ClockStorage StorageOf(const ControlRecord& control) { return engine::GetClockStorage(control.opcode); }

}  // namespace

uefi::Time ReadClock(const ControlRecord& control) {
  uefi::Time time{};
  switch (StorageOf(control)) {
    case ClockStorage::kRealTimeClock:
      Discard(uefi::Runtime().GetTime(&time, nullptr));
      break;
    case ClockStorage::kWakeUpTime: {
      bool enabled = false, pending = false;
      Discard(uefi::Runtime().GetWakeupTime(&enabled, &pending, &time));
      break;
    }
    case ClockStorage::kVariable:
      Discard(uefi::Runtime().GetTime(&time, nullptr));
      if (control.type == ControlType::kDate) {
        if (const std::optional<StoredDate> date = ReadStored<StoredDate>(control)) {
          time.year = date->year, time.month = date->month, time.day = date->day;
        }
      } else {
        if (const std::optional<StoredTime> clock = ReadStored<StoredTime>(control)) {
          time.hour = clock->hour, time.minute = clock->minute, time.second = clock->second;
        }
      }
      break;
  }
  return time;
}

Status WriteClock(const ControlRecord& control, const uefi::Time& picked) {
  uefi::Time time = ReadClock(control);
  if (control.type == ControlType::kDate) {
    time.year = picked.year, time.month = picked.month, time.day = picked.day;
  } else {
    time.hour = picked.hour, time.minute = picked.minute, time.second = picked.second;
  }
  switch (StorageOf(control)) {
    case ClockStorage::kRealTimeClock:
      return uefi::Runtime().SetTime(&time);
    case ClockStorage::kWakeUpTime:
      return uefi::Runtime().SetWakeupTime(true, &time);
    case ClockStorage::kVariable:
      break;
  }
  engine::SaveOldQuestionValue(&control);
  if (control.type == ControlType::kDate) {
    const StoredDate date{time.year, time.month, time.day};
    return engine::SetVariableSlice(control.variable, control.offset, BytesOf(date));
  }
  const StoredTime clock{time.hour, time.minute, time.second};
  return engine::SetVariableSlice(control.variable, control.offset, BytesOf(clock));
}

bool IsStoredInVariable(const ControlRecord& control) { return StorageOf(control) == ClockStorage::kVariable; }

}  // namespace frontend
