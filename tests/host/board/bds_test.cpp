/*
 * Runs the board's boot option update and its console lock against a simulated firmware. The boot
 * tests call Update with a list of drives, then look at what the variable store holds: BootOrder
 * through Order, and the Boot#### variables directly. The last test installs the key code and
 * console control protocols and reads keys through them.
 */
#include "board/bds/boot_options.h"
#include "board/bds/console_control.h"
#include "board/bds/key_codes.h"
#include "platform/base/byte_reader.h"
#include "platform/uefi/console_control.h"
#include "platform/uefi/protocols.h"
#include "tests/host/support/printers.h"
#include "tests/sim/firmware.h"

namespace board {
namespace {

using testing::ElementsAre;
using uefi::kGlobalVariableGuid;

// The name is the same for every drive, so just the SATA port in the path tells two of them apart.
BootableDevice Drive(uint16_t port) { return {u"Drive", DevicePath().Append(uefi::SataNode{port, 0, 0})}; }

class BdsTest : public testing::Test {
 protected:
  static Status Update(std::vector<BootableDevice> devices) { return UpdateBootOptions(devices); }

  std::vector<uint16_t> Order() const {
    const Bytes order = firmware_.variables.Get(u"BootOrder", kGlobalVariableGuid).value_or(Bytes());
    // A missing BootOrder reads as an empty order.
    return *ByteReader(order).ReadArray<uint16_t>(order.size() / 2);
  }

  sim::Firmware firmware_;
};

TEST_F(BdsTest, TheUsersOrderAndDisabledOptionsSurviveWithoutAWrite) {
  ASSERT_OK(Update({Drive(0), Drive(1)}));
  EXPECT_THAT(Order(), ElementsAre(0, 1));
  Bytes disabled = *firmware_.variables.Get(u"Boot0000", kGlobalVariableGuid);
  // The first byte holds the lowest attribute bits, among them the one that marks an option as
  // active.
  disabled[0] = std::byte{0};
  firmware_.variables.Set(u"Boot0000", kGlobalVariableGuid, disabled);
  firmware_.variables.Set(u"BootOrder", kGlobalVariableGuid, MakeBytes({1, 0, 0, 0}));

  // Forgets the writes made so far, so that whatever is listed afterwards comes from the second
  // Update.
  firmware_.variables.writes.clear();
  ASSERT_OK(Update({Drive(0), Drive(1)}));
  EXPECT_TRUE(firmware_.variables.writes.empty());
}

TEST_F(BdsTest, ANumberThatAnOperatingSystemTookOverIsNoLongerTheBoards) {
  ASSERT_OK(Update({Drive(0), Drive(1)}));
  // A complete load option: active, a path of 4 bytes, the name "X", and a path that is just the
  // end node, so it matches no Drive.
  const Bytes theirs = MakeBytes({1, 0, 0, 0, 4, 0, 'X', 0, 0, 0, 0x7F, 0xFF, 4, 0});
  firmware_.variables.Set(u"Boot0000", kGlobalVariableGuid, theirs);

  ASSERT_OK(Update({}));
  EXPECT_THAT(Order(), ElementsAre(0));
  EXPECT_EQ(firmware_.variables.Get(u"Boot0000", kGlobalVariableGuid), theirs);
  EXPECT_FALSE(firmware_.variables.Has(u"Boot0001", kGlobalVariableGuid));
}

TEST_F(BdsTest, AnOptionThatCannotBeWrittenStaysOutOfTheOrder) {
  firmware_.variables.RefuseWrites(u"Boot0001");
  // One refused write is reported, yet the option that could be written still gets its place.
  EXPECT_EQ(Update({Drive(0), Drive(1)}), Status::kDeviceError);
  EXPECT_THAT(Order(), ElementsAre(0));
}

TEST_F(BdsTest, LockedInputGivesNoKeyUntilTheConsoleIsReset) {
  const uefi::Handle console = uefi::System().console_in_handle;
  // The simulator's own protocol leaves the console first, so the one looked up below is the one
  // InstallKeyCodes adds.
  ASSERT_OK(uefi::UninstallProtocol(console, *firmware_.input.key_code()));
  ASSERT_OK(InstallKeyCodes());
  ASSERT_OK(InstallConsoleControl());
  auto* keys = uefi::HandleProtocol<uefi::KeyCodeProtocol>(console);
  auto* control =
      uefi::HandleProtocol<uefi::ConsoleControlProtocol>(uefi::LocateHandles<uefi::ConsoleControlProtocol>().back());
  auto* input = uefi::System().con_in;
  uefi::KeyRecord record;

  ASSERT_OK(control->LockStdIn(control, u"password"));
  firmware_.input.Type(u"a");
  EXPECT_EQ(keys->ReadKey(keys, &record), Status::kAccessDenied);
  EXPECT_EQ(input->ReadKeyStroke(input, &record.key), Status::kAccessDenied);

  // Resetting the plain text input lifts the lock for ReadKey too. The next key read is "b", so
  // the "a" typed under the lock is never delivered.
  ASSERT_OK(input->Reset(input, false));
  firmware_.input.Type(u"b");
  ASSERT_OK(keys->ReadKey(keys, &record));
  EXPECT_EQ(record.key.unicode_char, u'b');
}

}  // namespace
}  // namespace board
