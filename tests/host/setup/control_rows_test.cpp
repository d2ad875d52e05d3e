// What the rows of a page make of the values that they find in the variable cache.
#include <cstring>

#include "engine/database/database.h"
#include "engine/database/questions.h"
#include "engine/hii/form_browser.h"
#include "engine/hii/strings.h"
#include "engine/variables/cache.h"
#include "gui/render/desktop.h"
#include "gui/widgets/widget.h"
#include "platform/base/format.h"
#include "platform/uefi/board_monitor.h"
#include "platform/uefi/protocols.h"
#include "tests/host/setup/setup_fixture.h"
#include "tests/host/support/engine_machine.h"
#include "tests/host/support/ifr_builder.h"
#include "tests/sim/form_driver.h"

namespace frontend {
namespace {

constexpr Guid kSetupGuid = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;
constexpr size_t kSerialEnabled = 96;
constexpr size_t kBaudRate = 100;
constexpr uint32_t kNoRate = 1234;
constexpr uint32_t kDefaultRate = 115200;

const sim::Steps kToSerialPort = {sim::kRight, sim::kRight, sim::kDown, sim::kDown, sim::kEnter, sim::Wait(200ms),
                                  sim::kDown,  sim::kDown,  sim::kDown, sim::kDown, sim::kEnter, sim::Wait(200ms)};

uint32_t CachedBaudRate() {
  for (const engine::VariableRecord& record : engine::VariableList()) {
    if (record.name == u"Setup") return *ReadAt<uint32_t>(engine::CopyCachedVariable(record.index), kBaudRate);
  }
  sim::Fail("no Setup variable");
}

struct RepairCase {
  uint8_t serial_enabled;
  uint32_t shown;
};

class OneOfRepair : public SetupTest, public testing::WithParamInterface<RepairCase> {};

// A stored value that is no choice becomes the default when the row is shown, in the question's full four bytes; a
// hidden row leaves it alone.
TEST_P(OneOfRepair, OnlyWhereTheRowIsShown) {
  Bytes setup = *machine.variables.Get(u"Setup", kSetupGuid);
  setup[kSerialEnabled] = std::byte{GetParam().serial_enabled};
  std::memcpy(&setup[kBaudRate], &kNoRate, sizeof(kNoRate));
  machine.variables.Set(u"Setup", kSetupGuid, setup);

  EXPECT_EQ(Enter(kToSerialPort), sim::Ending::kPaused);
  EXPECT_EQ(CachedBaudRate(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Rows, OneOfRepair, testing::Values(RepairCase{1, kDefaultRate}, RepairCase{0, kNoRate}));

const gui::CWidget* FindTimeWidget(const gui::CView& view) {
  if (const gui::CWidget* widget = gui::WidgetOf(&view);
      widget && widget->GetBoundValue().time() && widget->GetBoundValue().time()->hour == 12) {
    return widget;
  }
  for (const gui::CView& child : view.Children()) {
    if (const gui::CWidget* found = FindTimeWidget(child)) return found;
  }
  return nullptr;
}

// The system time on the Main tab goes on with the clock.
TEST_F(SetupTest, TheClockRowsFollowTheClock) {
  machine.rtc.Set(2024, 3, 15, 12, 0, 0);
  EXPECT_EQ(Enter({sim::Wait(300ms)}), sim::Ending::kPaused);
  const gui::CWidget* time = FindTimeWidget(gui::CDesktop::Instance().GetView());
  ASSERT_NE(time, nullptr);
  const uint8_t shown = time->GetBoundValue().time()->second;
  Play({sim::Wait(3s)});
  EXPECT_GE(time->GetBoundValue().time()->second, shown + 2);
}

// A date that its form keeps in a variable changes there, and the clock is left alone.
TEST_F(SetupTest, ADateStoredInAVariableLeavesTheClockAlone) {
  using namespace support::ifr;
  sim::FormDriver driver;
  driver.blocks[u"Settings"] = MakeBytes({0xE8, 0x07, 6, 15, 0, 0, 0, 0});  // 15/06/2024.
  const uint8_t in_variable = 0;
  const uefi::HiiHandle handle =
      support::Publish(driver,
                       FormSet({VarStore(kStore, "Settings", 8),
                                Form(7, {Question(uefi::ifr::Op::kDate, {5}, MakeBytes({in_variable}))})}),
                       {{kFormSetTitle, u"Gadget"}, {7, u"Gadget Page"}, {5, u"Warranty Ends"}});
  machine.rtc.Set(2024, 3, 15, 12);
  uefi::FormBrowser2Protocol* browser = engine::FormBrowser2Interface();
  uefi::HiiHandle handles[] = {handle};
  // The day goes one up.
  EXPECT_EQ(machine.Start([&] { Discard(browser->SendForm(browser, handles, 1, nullptr, 0, nullptr, nullptr)); },
                          {sim::Wait(300ms), sim::kEnter, sim::kUp, sim::kEnter, sim::Wait(300ms)}),
            sim::Ending::kPaused);
  const engine::ControlRecord& date = *engine::FindPageByGuidAndForm(support::ifr::kFormSetGuid, 7)->controls().front();
  EXPECT_EQ(engine::CopyCachedVariable(date.variable), MakeBytes({0xE8, 0x07, 6, 16, 0, 0, 0, 0}));
  EXPECT_EQ(machine.rtc.Now().day, 15);
  EXPECT_EQ(machine.rtc.Now().month, 3);
}

// The readings of the Monitor tab are its driver's to give, which it does when it is told of a change.
TEST_F(SetupTest, TheMonitorTabsReadingsFollowTheSensors) {
  static uint64_t millivolts = 12'050;
  EXPECT_EQ(Enter({sim::Wait(300ms), sim::kRight, sim::kRight, sim::kRight, sim::Wait(500ms)}), sim::Ending::kPaused);
  auto* sensors = uefi::LocateProtocol<uefi::SensorProtocol>();
  ASSERT_NE(sensors, nullptr);
  sensors->ReadMillivolts = sim::Efi([](uefi::Sensor) { return millivolts; });
  Play({sim::Wait(4s)});
  EXPECT_TRUE(ShowsText(u"12.050 V"));
  millivolts = 11'904;
  Play({sim::Wait(4s)});
  EXPECT_TRUE(ShowsText(u"11.904 V"));
}

// A number whose form asks for it every two seconds is read from its driver every second.
TEST_F(SetupTest, ATimedRowIsReadAgainAtItsInterval) {
  using namespace support::ifr;
  constexpr uint8_t kEveryTwoSeconds = 2;
  sim::FormDriver driver;
  driver.blocks[u"Settings"] = MakeBytes({0, 0});
  const uefi::HiiHandle handle =
      support::Publish(driver,
                       FormSet({VarStore(kStore, "Settings", 2),
                                Form(7, {Numeric({5}, {Code(uefi::ifr::Op::kRefresh, kEveryTwoSeconds)})})}),
                       {{kFormSetTitle, u"Gadget"}, {7, u"Gadget Page"}, {5, u"Fan Speed"}});
  uefi::FormBrowser2Protocol* browser = engine::FormBrowser2Interface();
  uefi::HiiHandle handles[] = {handle};
  EXPECT_EQ(machine.Start([&] { Discard(browser->SendForm(browser, handles, 1, nullptr, 0, nullptr, nullptr)); },
                          {sim::Wait(1500ms)}),
            sim::Ending::kPaused);
  const size_t before = driver.extracted.size();
  Play({sim::Wait(6s)});
  EXPECT_GE(driver.extracted.size() - before, 5u);
}

// An action that its form hides by a comparison with 11 is its driver's clock: it is called back every second, and the
// row before it shows what the driver wrote meanwhile.
TEST_F(SetupTest, AHiddenPolledActionCallsItsDriverAndTheRowsFollow) {
  using namespace support::ifr;
  constexpr uint16_t kMode = 5, kAction = 6, kReading = 8, kReadingText = 9;
  sim::FormDriver driver;
  driver.blocks[u"Settings"] = MakeBytes({engine::kPolledActionKey, 0});
  int polls = 0;
  driver.on_callback = [&](uefi::BrowserAction action, uefi::QuestionId question, uint8_t, void*,
                           uefi::BrowserActionRequest*) {
    if (question == kAction && action == uefi::BrowserAction::kChanging) {
      engine::SetHiiStringAllLanguages(driver.hii_handle(), kReadingText, Format(u"Poll %d", ++polls));
    }
    return Status::kSuccess;
  };
  const uefi::HiiHandle handle = support::Publish(
      driver,
      FormSet({VarStore(kStore, "Settings", 2),
               Form(7, {Numeric({kMode}), Code(uefi::ifr::Op::kText, kReading, uint16_t{0}, kReadingText),
                        If(uefi::ifr::Op::kSuppressIf, {Equals(kMode, engine::kPolledActionKey),
                                                        Question(uefi::ifr::Op::kAction, {kAction, 1, kCallback},
                                                                 sim::ValueBytes(uint16_t{0}))})})}),
      {{kFormSetTitle, u"Gadget"},
       {7, u"Gadget Page"},
       {kMode, u"Mode"},
       {kReading, u"Reading"},
       {kReadingText, u"None yet"},
       {kAction, u"Poll"}});
  uefi::FormBrowser2Protocol* browser = engine::FormBrowser2Interface();
  uefi::HiiHandle handles[] = {handle};
  EXPECT_EQ(machine.Start([&] { Discard(browser->SendForm(browser, handles, 1, nullptr, 0, nullptr, nullptr)); },
                          {sim::Wait(3500ms)}),
            sim::Ending::kPaused);
  EXPECT_GE(polls, 2);
  EXPECT_TRUE(ShowsText(Format(u"Poll %d", polls)));
}

}  // namespace
}  // namespace frontend
