// Locked drives at POST and the drive-security page, against the board's model of the security feature.
#include <mbedtls/sha256.h>

#include "boot/passwords/drive_list.h"
#include "boot/passwords/drive_settings.h"
#include "engine/variables/indices.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/disk_info.h"
#include "tests/host/boot/boot_fixture.h"

namespace boot {
namespace {

using Security = uefi::DriveSecurityProtocol;

constexpr Guid kDriveLockGuid = "5A0C93E7-D816-4F42-B7A5-C3E9014F6B28"_guid;
constexpr uint32_t kPort = 2;
constexpr sim::StatusLog::Code kDriveStaysLocked{0x8000'0002, 0x0305'1004};

// A disk behind the platform's AHCI driver: it says where it is plugged in and what it is called.
struct SataDisk {
  static Status EFIAPI Identify(uefi::DiskInfoProtocol*, void* data, uint32_t* size) {
    std::array<uint16_t, 256> words{};
    const char model[] = "QEMU HARDDISK";
    for (size_t i = 0; i + 1 < sizeof(model); i += 2) words[27 + i / 2] = model[i] << 8 | model[i + 1];
    std::memcpy(data, words.data(), std::min<size_t>(*size, sizeof(words)));
    return Status::kSuccess;
  }
  static Status EFIAPI WhichIde(uefi::DiskInfoProtocol*, uint32_t* channel, uint32_t* device) {
    *channel = kPort;
    *device = 0;
    return Status::kSuccess;
  }

  uefi::BlockIoMedia media{.media_present = true, .block_size = 512, .last_block = 99};
  uefi::BlockIoProtocol block_io{.media = &media, .ReadBlocks = sim::Efi([](auto...) { return Status::kSuccess; })};
  uefi::DiskInfoProtocol info{.interface = uefi::DiskInfoProtocol::kAhci, .Identify = Identify, .WhichIde = WhichIde};
};

class DrivePasswordTest : public BootTest {
 protected:
  // What the drive keeps: the digests of the 33 bytes that it is sent for each password.
  void Lock(std::string_view user, std::string_view master = {}) {
    std::array<std::array<uint8_t, 32>, 2> digests{};
    for (size_t kind = 0; kind < 2; ++kind) {
      const std::string_view text = kind == 0 ? user : master;
      if (text.empty()) continue;
      uefi::DrivePassword sent{};
      std::ranges::copy(text, sent.begin());
      mbedtls_sha256_ret(sent.data(), sent.size(), digests[kind].data(), 0);
    }
    firmware.variables.SetValue(Format(u"DriveLock%d", kPort), kDriveLockGuid, digests, uefi::kPersistentPrivate);
  }

  void PlugIn() {
    const uefi::Handle handle = firmware.handles.AddDevice(
        sim::Extend(sim::PciPath(0x11, 0), sim::PathNode(3, 18, MakeBytes({kPort, 0, 0xFF, 0xFF, 0, 0}))));
    firmware.handles.Install(&disk_.block_io, handle);
    firmware.handles.Install(&disk_.info, handle);
  }

  sim::Ending PowerOn(const sim::Steps& steps) {
    PlugIn();
    return firmware.Run([this] { StartDriver(); }, steps);
  }

  uint16_t DriveStatus() {
    auto* security = firmware.handles.Find<Security>(firmware.handles.With(Security::kGuid).front());
    uint16_t bits = 0;
    EXPECT_OK(security->GetStatus(security, &bits));
    return bits;
  }

  const auto& Codes() { return firmware.log.codes; }

  SataDisk disk_;
};

TEST_F(DrivePasswordTest, ALockedDriveUnlocksOnTheSecondTryAndIsFrozenBeforeTheLoaderStarts) {
  Lock("DRIVE");
  const auto told_once = [&] {
    EXPECT_TRUE(firmware.console.Shows(u"Invalid Password"));
    EXPECT_TRUE(firmware.console.Shows(u"P2:QEMU HARDDISK"));
  };
  EXPECT_EQ(PowerOn({u"drove", sim::kEnter, told_once, sim::kEnter, u"drive", sim::kEnter}), sim::Ending::kReturned);
  EXPECT_EQ(DriveStatus() & (Security::kLocked | Security::kFrozen), 0);
  EXPECT_EQ(firmware.variables.Get(u"IDESecDev", "3DD0DE67-02D7-4129-914A-9F377CC34B0D"_guid)->at(0), std::byte{1});

  const Bytes path = sim::PciPath(1, 7);
  uint16_t seen_by_loader = 0;
  firmware.images.Place(path, firmware.images.Program("loader", [&](uefi::Handle) {
    seen_by_loader = DriveStatus();
    return Status::kSuccess;
  }));
  SetBootOption(1, LoadOptionBytes(u"OS", path));
  Boot();
  EXPECT_NE(seen_by_loader & Security::kFrozen, 0);
}

TEST_F(DrivePasswordTest, EscapeLeadsToTheMasterPassword) {
  Lock("DRIVE", "MASTER");
  EXPECT_EQ(PowerOn({sim::kEscape, u"master", sim::kEnter}), sim::Ending::kReturned);
  EXPECT_EQ(DriveStatus() & Security::kLocked, 0);
  EXPECT_TRUE(DriveList().front().unlocked_by_master);
}

TEST_F(DrivePasswordTest, ThreeWrongUserPasswordsLeaveTwoMasterOnesAndThenTheDriveStaysLocked) {
  Lock("DRIVE", "MASTER");
  const sim::Steps wrong_user_password{u"no", sim::kEnter, sim::kEnter};
  const auto locked_for_good = [&] { EXPECT_TRUE(firmware.console.Shows(u"Invalid Password. HDD is Locked")); };
  EXPECT_EQ(PowerOn({wrong_user_password, wrong_user_password, u"no", sim::kEnter, sim::kEnter, u"no", sim::kEnter,
                     sim::kEnter, u"no", sim::kEnter, locked_for_good, sim::kEnter}),
            sim::Ending::kReturned);
  EXPECT_NE(DriveStatus() & Security::kLocked, 0);
  EXPECT_THAT(Codes(), testing::Contains(kDriveStaysLocked));
}

TEST_F(DrivePasswordTest, ADriveWithoutAMasterPasswordThatStaysLockedSaysSoAsWell) {
  // Another storage driver's drive, which knows of no master password.
  Security drive{.GetStatus = sim::Efi([](auto*, uint16_t* bits) {
                   *bits = Security::kSupported | Security::kEnabled | Security::kLocked;
                   return Status::kSuccess;
                 }),
                 .Unlock = sim::Efi([](auto...) { return Status::kDeviceError; }),
                 .GetSecurityInfo = sim::Efi([](auto*, uint32_t* info) {
                   *info = Security::kUserPasswordInstalled;
                   return Status::kSuccess;
                 }),
                 .bus_kind = Security::BusKind::kOther};
  const uefi::Handle handle = firmware.handles.Install(&drive, firmware.handles.AddDevice(sim::PciPath(0x12, 0)));
  firmware.handles.Install(Security::kDrivesPresent, nullptr, handle);
  const auto locked_for_good = [&] { EXPECT_TRUE(firmware.console.Shows(u"Invalid Password. HDD is Locked")); };
  EXPECT_EQ(firmware.Run([this] { StartDriver(); }, {sim::kEscape, locked_for_good, sim::kEnter}),
            sim::Ending::kReturned);
  EXPECT_THAT(Codes(), testing::Contains(kDriveStaysLocked));
}

TEST_F(DrivePasswordTest, SetupClearsWithThePasswordOfPostAndHearsARefusal) {
  Lock("DRIVE");
  ASSERT_EQ(PowerOn({u"drive", sim::kEnter}), sim::Ending::kReturned);
  engine::ControlRecord user_password, other;
  user_password.variable = engine::kDriveSecurityVariable;
  user_password.offset = sizeof(DriveSecurityStatus);
  other.variable = engine::kPasswordVariable;

  DriveSecurityStatus status{};
  GetDriveSecurityStatus(status, 0);
  EXPECT_EQ(status.enabled, 1);
  EXPECT_OK(VerifyDrivePasswordControl(user_password));
  EXPECT_EQ(SetDrivePasswordControl(other, u""), Status::kUnsupported);
  EXPECT_OK(SetDrivePasswordControl(user_password, u""));
  EXPECT_EQ(DriveStatus() & Security::kEnabled, 0);
  EXPECT_EQ(VerifyDrivePasswordControl(user_password), Status::kUnsupported);

  // A drive that has been frozen takes no new password.
  FreezeDrives();
  EXPECT_EQ(SetDrivePasswordControl(user_password, u"new"), Status::kDeviceError);
}

}  // namespace
}  // namespace boot
