// The engine's date, time and numeric controls as objects with a table of operations for each class. The tables can be
// written, so that a front end puts its own drawing and key handling in at the first setup entry; the objects keep
// their timed refresh and their state either way.
#pragma once

#include "engine/database/records.h"
#include "engine/startup/hooks.h"
#include "platform/uefi/runtime_services.h"

namespace engine {

enum class ControlActionKind : uint16_t { kKey = 1, kTick = 2, kClick = 3 };

struct ControlActionRecord {
  ControlActionKind kind;
  uefi::KeyRecord key = {};  // For a key.
  ClickRecord click = {};    // For a click.
};

// The fields of a date are month, day and year; those of a time hour, minute and second.
inline constexpr uint8_t kDateTimeFields = 3;
inline constexpr uint16_t kNoCursorMark = 0xFFFF;

struct DateTimeControl {
  Ref<ControlRecord> record;
  bool read_only = false;
  uint8_t refresh_ticks = 0;  // 0 for none.
  uint8_t countdown = 0;
  int32_t left_column = 0;
  bool active = false;  // Keys and clicks count only while it has the focus.
  bool editing = false;
  uint8_t field = 0;
  uint16_t cursor_offset = 0;
  uint16_t cursor_mark = kNoCursorMark;
  uefi::Time value = {};
  Text digits;  // What was typed into the field.
};

struct ControlMethodTable {
  Status (*draw)(DateTimeControl& control);
  Status (*handle_action)(DateTimeControl& control, const ControlActionRecord& action);
};

ControlMethodTable& DateControlMethods();
ControlMethodTable& TimeControlMethods();
ControlMethodTable& NumericControlMethods();

// A control object for a date, time or numeric question.
DateTimeControl MakeDateTimeControl(Ref<ControlRecord> record);

// Of the real-time clock, which holds the date and the time questions of the board.
Status GetDateTimeValue(DateTimeControl& control);

// Steps the selected field, wrapping at its ends, and writes the clock.
Status TimeFieldIncrement(DateTimeControl& control);
Status TimeFieldDecrement(DateTimeControl& control);
Status DateFieldIncrement(DateTimeControl& control);
Status DateFieldDecrement(DateTimeControl& control);
// Stores the typed digits into the selected field of a time, within its range, and writes the clock.
Status CommitTimeField(DateTimeControl& control);

// The stored value of a numeric question replaces a cached one that differs; a question with a callback is asked to
// retrieve it otherwise. Dates and times are read when they are drawn.
Status ReloadControlValue(DateTimeControl& control);
// True while a control of the page has its own popup or edit open.
bool PageHasOpenPopup(PageId page);

}  // namespace engine
