#include "engine/startup/entry.h"

#include "boot/boot_manager.h"
#include "engine/controls/date_time_control.h"
#include "engine/database/setup_data_format.h"
#include "engine/hii/form_browser.h"
#include "engine/startup/hook_table.h"
#include "engine/variables/control_values.h"
#include "platform/uefi/bgrt_invalidate.h"
#include "platform/uefi/post_screen_service.h"
#include "platform/uefi/protocols.h"
#include "tests/host/engine/engine_fixture.h"
#include "tests/host/support/test_files.h"

namespace engine {
namespace {

using testing::IsEmpty;

class Entry : public testing::Test, protected BootManager {
 protected:
  Entry() {
    AttachBootManager(this);
    machine.SetImagePackages(support::ReadGenerated("strings.hii"));
    machine.flash.AddFreeformSection(machine.image_file(), kOtherGuid, MakeBytes({1, 2, 3}));
  }
  ~Entry() override { AttachBootManager(nullptr); }

  // The boot manager's own steps, but for the console notifications, whose outcome the test chooses.
  void AllocScreenBuffers() override { boot_manager.AllocScreenBuffers(); }
  Status InstallPostScreenService(uefi::Handle& handle) override {
    return boot_manager.InstallPostScreenService(handle);
  }
  void InstallBgrtInvalidate(uefi::Handle handle) override { boot_manager.InstallBgrtInvalidate(handle); }
  Status RegisterConsoleNotifications() override { return notification_status; }
  void Withdraw(uefi::Handle handle) override { boot_manager.Withdraw(handle); }
  void DefaultDriverEntryHook() override { ++entry_hooks; }
  void DefaultPasswordEncoding(MutableByteSpan field) const override { std::ranges::fill(field, std::byte{'*'}); }

  Status Start(ByteSpan setup_data) {
    machine.flash.AddFreeformSection(machine.image_file(), stored::kSetupDataSectionGuid, setup_data);
    return SetupEngineEntry(machine.image_handle());
  }

  sim::Firmware machine;
  const std::vector<HiiHandle> package_lists = machine.hii.handles();
  const Bytes setup_data = support::ReadGenerated("setup_data.bin");
  engine::BootManager& boot_manager = boot::BootManagerForEngine();
  Status notification_status = Status::kSuccess;
  int entry_hooks = 0;
};

TEST_F(Entry, ReplacesTheFormBrowser) {
  uefi::FormBrowser2Protocol earlier{};
  uefi::Handle handle = nullptr;
  ASSERT_OK(uefi::InstallProtocol(handle, earlier));
  ASSERT_OK(Start(setup_data));
  EXPECT_EQ(uefi::LocateHandles<uefi::FormBrowser2Protocol>().size(), 1u);
  EXPECT_EQ(uefi::LocateProtocol<uefi::FormBrowser2Protocol>(), FormBrowser2Interface());
  EXPECT_EQ(VariableCache().size(), VariableList().size());
}

TEST_F(Entry, RefusesSetupDataThatIsCutShort) {
  EXPECT_TRUE(IsError(Start(ByteSpan(setup_data).first(setup_data.size() / 2))));
  EXPECT_EQ(machine.hii.handles(), package_lists);
}

TEST_F(Entry, ALateFailureLeavesNothingInstalled) {
  notification_status = Status::kOutOfResources;
  EXPECT_EQ(Start(setup_data), Status::kOutOfResources);
  EXPECT_THAT(uefi::LocateHandles<uefi::FormBrowser2Protocol>(), IsEmpty());
  EXPECT_FALSE(uefi::IsProtocolInstalled(uefi::PostScreenService::kGuid));
  EXPECT_FALSE(uefi::IsProtocolInstalled(uefi::BgrtInvalidateProtocol::kGuid));
  EXPECT_EQ(machine.hii.handles(), package_lists);
}

// A board's table that leaves hooks out still gets what they do.
TEST_F(Entry, HooksMissingFromTheTableRunTheBootManagersDefaults) {
  UseHookTable({});
  ASSERT_OK(Start(setup_data));
  EXPECT_EQ(entry_hooks, 1);
  EXPECT_EQ(EncodePasswordText(TextBytes(u"a")), MakeBytes({'*', '*'}));
}

// The image goes with its machine, and with it what was attached or put in: the next machine starts as a new boot.
TEST(Machine, TheNextOneFindsNothingThatTheLastAttached) {
  struct ShownSetup final : FrontEnd {
    Status EnterSetupUi() override { return Status::kSuccess; }
  };
  ShownSetup setup;
  const auto draw_nothing = DateControlMethods().draw;
  {
    sim::Firmware first;
    AttachFrontEnd(&setup);
    DateControlMethods().draw = nullptr;
  }
  sim::Firmware second;
  EXPECT_EQ(AttachedFrontEnd().EnterSetupUi(), Status::kNotFound);
  EXPECT_EQ(DateControlMethods().draw, draw_nothing);
}

}  // namespace
}  // namespace engine
