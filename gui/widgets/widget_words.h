// The few words that widgets show of their own: the clock's weekday, the picker's buttons, the switches' halves and
// the fan curve's tooltip. Whoever runs the toolkit gives them in the user's language for each session; until then
// they are English.
#pragma once

#include <array>

#include "platform/base/text.h"

namespace gui {

struct WidgetWords {
  std::array<Text, 7> weekdays = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                  u"Thursday", u"Friday", u"Saturday"};  // From Sunday, as DayOfWeek() counts.
  Text set = u"Set";
  Text cancel = u"Cancel";
  Text on = u"On";
  Text off = u"Off";
  Text pwm = u"PWM";
  Text dc = u"DC";
  Text fan_point = u"Temperature: %d°C\nFan Power Duty: %d%%";  // Degrees, then percent.

  bool operator==(const WidgetWords&) const = default;
};

const WidgetWords& Words();

// Widgets on the desktop show the new words at once; those made later take them as they are built.
void SetWords(WidgetWords words);

}  // namespace gui
