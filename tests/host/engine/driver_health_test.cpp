#include "engine/hii/driver_health.h"

#include <map>

#include "engine/database/build.h"
#include "engine/database/database.h"
#include "engine/hii/strings.h"
#include "engine/variables/cache.h"
#include "platform/uefi/component_name.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/post_screen_service.h"
#include "strings/common.h"
#include "tests/host/support/board_machine.h"
#include "tests/host/support/printers.h"
#include "tests/sim/device_paths.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using uefi::HealthStatus;

// One driver with two controllers, the first of which has a child.
class DriverHealth : public testing::Test {
 protected:
  using Key = std::pair<uefi::Handle, uefi::Handle>;

  void SetUp() override {
    health.GetHealthStatus = sim::Efi([this](auto*, auto... arguments) { return GetHealthStatus(arguments...); });
    health.Repair = sim::Efi([this](auto*, uefi::Handle controller, uefi::Handle child, auto) {
      ++repairs;
      if (IsOk(repair_status)) states.at({controller, child}) = after_repair;
      return repair_status;
    });
    driver = machine.handles.Install(&health);
    ASSERT_OK(machine.PowerOn());
    ASSERT_OK(ReloadSetupData());

    screen.PostMessageBox = sim::Efi([this](const char16_t*, const char16_t* text, auto, uint8_t* button) {
      boxes.push_back(Narrow(text));
      *button = answer;
      return Status::kSuccess;
    });
    machine.handles.Uninstall(uefi::PostScreenService::kGuid);
    machine.handles.Install(&screen);
  }

  Status GetHealthStatus(uefi::Handle controller, uefi::Handle child, HealthStatus* state,
                         uefi::HealthMessage** messages, HiiHandle* form) {
    const auto entry = states.find({controller, child});
    if (entry == states.end()) return Status::kUnsupported;
    *state = entry->second;
    if (form != nullptr) *form = configuration_form;
    if (messages != nullptr && message_count != 0) {
      std::vector<uefi::HealthMessage> list(message_count, {EngineHiiHandle(), str::kYes});
      list.emplace_back();
      *messages = reinterpret_cast<uefi::HealthMessage*>(uefi::CopyToPool(std::as_bytes(std::span(list))).release());
    }
    return Status::kSuccess;
  }

  // Acts on the first controller while it is in `state`.
  void Choose(HealthStatus state) {
    states[disk] = state;
    ASSERT_OK(RefreshDriverHealthCount(0));
    RepairDriverHealthItem(control, 0);
  }

  support::BoardMachine machine;
  uefi::DriverHealthProtocol health{};
  uefi::PostScreenService screen{};
  uefi::Handle driver = nullptr;
  const Key disk{machine.handles.AddDevice(sim::PciPath(8, 0)), nullptr};
  const Key card{machine.handles.AddDevice(sim::PciPath(9, 0)), nullptr};
  const Key volume{disk.first, machine.handles.AddDevice(sim::PciPath(10, 0))};
  std::map<Key, HealthStatus> states = {{{}, HealthStatus::kRepairRequired},
                                        {disk, HealthStatus::kRepairRequired},
                                        {volume, HealthStatus::kHealthy},
                                        {card, HealthStatus{77}}};
  Status repair_status = Status::kSuccess;
  HealthStatus after_repair = HealthStatus::kHealthy;
  size_t message_count = 0;
  int repairs = 0;
  HiiHandle configuration_form = nullptr;
  uint8_t answer = 0;
  std::vector<std::string> boxes;
  ControlRecord control;
};

TEST_F(DriverHealth, ListsControllersAndChildrenUnderTheirBestNames) {
  const auto number = [](uefi::Handle handle) { return reinterpret_cast<uintptr_t>(handle); };
  EXPECT_EQ(GetDriverHealthDriverText(0), Format(u"Driver At Handle %x     Repair Required", number(driver)));
  EXPECT_EQ(GetDriverHealthDriverText(1), std::nullopt);

  ASSERT_OK(RefreshDriverHealthCount(0));
  const auto count = std::ranges::find(VariableList(), u"DrvHealthCtrlCnt", &VariableRecord::name);
  EXPECT_EQ(*GetVariableValue<uint64_t>(count->index), 3u);
  EXPECT_EQ(GetDriverHealthItemText(2), Format(u"Controller %x Child 0     Failed", number(card.first)));
  EXPECT_EQ(GetDriverHealthItemText(3), std::nullopt);

  const auto name_in = [](const char* language, const char16_t* text, const char16_t** name) {
    *name = text;
    return language == std::string_view("en") ? Status::kSuccess : Status::kUnsupported;
  };
  uefi::ComponentName2Protocol names{};
  names.supported_languages = "en;fr";
  names.GetDriverName = sim::Efi([&](auto*, auto language, auto name) { return name_in(language, u"Array", name); });
  names.GetControllerName = sim::Efi([&](auto*, auto, uefi::Handle child, auto language, auto name) {
    return name_in(language, child ? u"Volume" : u"Disk", name);
  });
  machine.handles.Install(&names, driver);
  EXPECT_EQ(GetDriverHealthDriverText(0), u"Array     Repair Required");
  EXPECT_EQ(GetDriverHealthItemText(1), u"Volume     Healthy");

  EXPECT_EQ(GetDriverHealthItemText(0), u"Disk     Repair Required");
  RepairDriverHealthItem(control, 0);
  EXPECT_EQ(GetDriverHealthItemText(0), u"Disk     Healthy");
  EXPECT_THAT(boxes, IsEmpty());

  // A driver that has gone is neither repaired nor reported on.
  machine.handles.Remove(driver);
  EXPECT_EQ(GetDriverHealthItemText(0), std::nullopt);
  const int repairs_before = repairs;
  RepairDriverHealthItem(control, 0);
  EXPECT_EQ(repairs, repairs_before);
  EXPECT_THAT(boxes, IsEmpty());
}

TEST_F(DriverHealth, ShowsFifteenMessagesAtMostAndNoneAfterAFailedRepair) {
  message_count = 20;
  repair_status = Status::kDeviceError;
  Choose(HealthStatus::kRepairRequired);
  EXPECT_THAT(boxes, IsEmpty());

  Choose(HealthStatus::kFailed);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::ranges::count(boxes[0], '\n'), 15);
}

TEST_F(DriverHealth, ARepairThatNeedsConfigurationLeadsToTheDriversForm) {
  const PageRecord& top_page = *GetPageRecord(1);
  configuration_form = top_page.hii_handle;
  after_repair = HealthStatus::kConfigurationRequired;
  control.page = 7;
  Choose(HealthStatus::kRepairRequired);
  EXPECT_EQ(control.destination, top_page.id);
  EXPECT_EQ(top_page.parent, 7);
}

TEST_F(DriverHealth, ReconnectsAndRebootsOnlyWhenConfirmed) {
  states[volume] = HealthStatus::kRepairRequired;
  answer = 1;
  Choose(HealthStatus::kReconnectRequired);
  Choose(HealthStatus::kRebootRequired);
  EXPECT_THAT(boxes, ElementsAre("Proceed with Reconnecting the Controller", "Proceed with Sytem Reboot"));
  EXPECT_THAT(machine.handles.disconnected, IsEmpty());
  EXPECT_THAT(machine.resets, IsEmpty());

  answer = 0;
  Choose(HealthStatus::kReconnectRequired);
  EXPECT_THAT(machine.handles.disconnected, ElementsAre(disk.first));
  EXPECT_THAT(machine.handles.connected, testing::Contains(disk.first));
  Choose(HealthStatus::kRebootRequired);
  EXPECT_EQ(states[volume], HealthStatus::kHealthy);
  EXPECT_THAT(machine.resets, ElementsAre(uefi::ResetType::kCold));
}

}  // namespace
}  // namespace engine
