#include "frontend/dialogs/date_time_dialog.h"

#include <algorithm>

#include "engine/hii/strings.h"
#include "frontend/dialogs/dialog_box.h"
#include "frontend/dialogs/popups.h"
#include "gui/widgets/value_edit_box.h"
#include "platform/base/calendar.h"
#include "platform/base/log.h"
#include "platform/uefi/system_table.h"
#include "strings/common.h"
#include "strings/dialogs.h"

namespace frontend {
namespace {

// The year's box takes more than the clock does.
constexpr uint16_t kFirstYear = 1998;
constexpr uint16_t kLastYear = 2097;
constexpr gui::NumberLimits kYearLimits = {1970, 2999, 1};
constexpr gui::NumberLimits kMonthLimits = {1, 12, 1};
constexpr gui::NumberLimits kHourLimits = {0, 23, 1};
constexpr gui::NumberLimits kMinuteLimits = {0, 59, 1};  // And the second's.

constexpr DialogFrame kDateTimeFrame = {.left = 256, .width = 512, .buttons_right = 768};
constexpr int kFieldsY = 330;
constexpr int kCaptionHeight = 24;
constexpr int kFieldWidth = 144;
constexpr int kFieldHeight = 42;
constexpr int kSeparatorWidth = 40;
constexpr Layout kCaption = theme::kLabel + attr::TextColour(theme::kSoftText) + Size(kFieldWidth, kCaptionHeight);
constexpr Layout kField =
    theme::kEditBox + attr::TextSize(theme::kTitleSize) + attr::CommitOnLeave(true) + Size(kFieldWidth, kFieldHeight);
constexpr Layout kSeparator = theme::kTitle + attr::LabelAlign(Align::kCentre) + Size(kSeparatorWidth, kFieldHeight);

class DateTimeDialog {
 public:
  void Run() {
    ReadClock();
    dialog_.page().WithoutInputPanel(false).Named(page_).OnTick([this] { OnDateTimeTick(); });
    dialog_.AddText(engine::EngineString(str::kDateTimeMessage));
    dialog_.SkipTo(kFieldsY);
    AddFields(str::kDateSeparator, {
                                       {str::kMonth, Field(time_.month, [] { return kMonthLimits; })},
                                       {str::kDay, Field(time_.day,
                                                         [this] {
                                                           return gui::NumberLimits{1, LastDay(), 1};
                                                         })},
                                       {str::kYear, Field(time_.year, [] { return kYearLimits; })},
                                   });
    AddFields(str::kTimeSeparator, {
                                       {str::kHour, Field(time_.hour, [] { return kHourLimits; })},
                                       {str::kMinute, Field(time_.minute, [] { return kMinuteLimits; })},
                                       {str::kSecond, Field(time_.second, [] { return kMinuteLimits; })},
                                   });
    dialog_.AddButtons(
        {{str::kSaveDateTime, [this] { SaveDateTime(); }}, {str::kCancelDateTime, [this] { dialog_.Dismiss(); }}});
    dialog_.Run();
  }

 private:
  struct NamedField {
    uefi::StringId caption;
    PageItemDesc box;
  };

  template <typename Number>
  PageItemDesc Field(Number& number, std::function<gui::WidgetData()> limits) {
    return Item<gui::CValueEditBox>(kField)
        .TakingFocus()
        .WithData(std::move(limits))
        .Bound(gui::ValueKind::kInt16, [&number] { return number; })
        .On(gui::WidgetEvent::kEditStarted, [this](UiNode&, const gui::WidgetReport&) { live_ = false; })
        .OnChange([this, &number](const gui::Value& value) {
          number = static_cast<Number>(value.number());
          KeepDateValid();
          Refresh(*page_);
        });
  }

  void AddFields(uefi::StringId separator, std::initializer_list<NamedField> fields) {
    std::vector<DialogBox::Cell> cells;
    int x = 0;
    for (const auto& [caption, box] : fields) {
      if (x > 0) cells.push_back({x - kSeparatorWidth, kCaptionHeight, Label(separator, kSeparator)});
      cells.push_back({x, 0, Label(caption, kCaption)});
      cells.push_back({x, kCaptionHeight, box});
      x += kFieldWidth + kSeparatorWidth;
    }
    dialog_.AddRow(kCaptionHeight + kFieldHeight + theme::kGap, cells);
  }

  uint8_t LastDay() const { return static_cast<uint8_t>(DaysInMonth(time_.year, time_.month)); }

  void KeepDateValid() { KeepDialogDateValid(time_); }

  void ReadClock() {
    if (uefi::Time now; IsOk(uefi::Runtime().GetTime(&now, nullptr))) time_ = now;
  }

  void OnDateTimeTick() {
    if (!live_) return;
    ReadClock();
    Refresh(*page_);
  }

  void SaveDateTime() {
    const Status status = uefi::Runtime().SetTime(&time_);
    Log("clock: set to %04d-%02d-%02d %02d:%02d:%02d: %r", time_.year, time_.month, time_.day, time_.hour, time_.minute,
        time_.second, status);
    if (IsOk(status)) return dialog_.Accept();
    ShowMessageBox({str::kError, str::kClockNotSet});
  }

  DialogBox dialog_{"date and time", kDateTimeFrame, str::kDateTimeTitle};
  Weak<UiNode> page_;
  uefi::Time time_ = {.year = kFirstYear, .month = 1, .day = 1};  // What a clock that cannot be read starts from.
  bool live_ = true;
};

}  // namespace

void OpenDateTimeDialog() { DateTimeDialog().Run(); }

void KeepDialogDateValid(uefi::Time& time) {
  time.year = std::clamp(time.year, kFirstYear, kLastYear);
  time.day = std::min(time.day, static_cast<uint8_t>(DaysInMonth(time.year, time.month)));
}

}  // namespace frontend
