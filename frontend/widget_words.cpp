#include "frontend/widget_words.h"

#include "engine/hii/strings.h"
#include "gui/widgets/widget_words.h"
#include "strings/common.h"
#include "strings/widgets.h"

namespace frontend {

void TellWidgetWords() {
  gui::WidgetWords words;
  // A word that the package cannot give stays in English.
  const auto take = [](Text& word, uefi::StringId id) {
    if (Text text = engine::EngineString(id); !text.empty()) word = std::move(text);
  };
  constexpr uefi::StringId kWeekdays[] = {str::kSunday,   str::kMonday, str::kTuesday, str::kWednesday,
                                          str::kThursday, str::kFriday, str::kSaturday};
  static_assert(std::size(kWeekdays) == std::tuple_size_v<decltype(words.weekdays)>);
  for (size_t day = 0; day < words.weekdays.size(); ++day) take(words.weekdays[day], kWeekdays[day]);
  take(words.set, str::kPickerSet);
  take(words.cancel, str::kCancel);
  take(words.on, str::kSwitchOn);
  take(words.off, str::kSwitchOff);
  take(words.pwm, str::kSwitchPwm);
  take(words.dc, str::kSwitchDc);
  take(words.fan_point, str::kFanPointTooltip);
  gui::SetWords(std::move(words));
}

}  // namespace frontend
