// The board's handlers of the boot-time hooks, and the probes beside them.
#include "boot/hooks/board_variables.h"
#include "boot/hooks/csm_settings.h"
#include "boot/hooks/legacy_region.h"
#include "boot/hooks/platform_probes.h"
#include "boot/setup/saving.h"
#include "engine/database/build.h"
#include "engine/startup/hooks.h"
#include "engine/variables/cache.h"
#include "engine/variables/defaults.h"
#include "engine/variables/indices.h"
#include "platform/uefi/acpi_table.h"
#include "platform/uefi/event.h"
#include "platform/uefi/pci_io.h"
#include "platform/uefi/platform_hooks.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/setup_status.h"
#include "tests/host/support/board_machine.h"
#include "tests/host/support/printers.h"
#include "tests/sim/device_paths.h"

namespace boot {
namespace {

using testing::ElementsAre;

// Byte offsets into the 452-byte setup variable that these tests build. The five device policies
// take bytes 440 to 444.
constexpr size_t kCsmChoice = 434, kCsmState = 435, kDevicePolicies = 440;
constexpr uint8_t kAutomatic = 0, kEnabled = 1, kDisabled = 2;

// Where the PCI controller of the probes' test sits.
size_t pci_device = 0, pci_function = 0;

// The machine is a plain member, so each test starts with a new one; a test that needs the
// firmware started calls PowerOn itself.
class BootHooksTest : public testing::Test {
 protected:
  support::BoardMachine firmware;
};

TEST_F(BootHooksTest, TheProcessorIsKnownByFamilyModelAndPackage) {
  const struct {
    uint32_t eax, package;
    uint8_t generation;
  } cases[] = {
      {0x0087'0F10, 2, 5}, {0x0087'0F10, 1, kUnknownCpuGeneration}, {0x0066'0F00, 2, 1},
      {0x0081'0F81, 2, 3}, {0x0060'0F00, 2, kUnknownCpuGeneration},
  };
  for (const auto& each : cases) {
    // The package type sits in the top four bits of EBX, hence the shift by 28: type 2 becomes
    // 0x2000'0000. EAX holds the family and model, so 0x0087'0F10 reads as family 0x17 (0xF + 8),
    // model 0x71. The first two cases share that EAX and differ in the package, which alone turns
    // generation 5 into the unknown one.
    firmware.hardware.cpuid[0x8000'0001] = {.eax = each.eax, .ebx = each.package << 28};
    EXPECT_EQ(GetCpuGeneration(), each.generation) << &each - cases;
  }
  // Both signatures have the same base model and stepping digits, 8 and 2. They differ in the
  // extended model, 0 against 1, so the match has to take in the bits above the low model digit.
  firmware.hardware.cpuid[0x8000'0001] = {.eax = 0x0080'0F82};
  EXPECT_TRUE(MatchCpuModel800F8());
  firmware.hardware.cpuid[0x8000'0001] = {.eax = 0x0081'0F82};
  EXPECT_FALSE(MatchCpuModel800F8());
}

TEST_F(BootHooksTest, TheChipsetsOwnSataFunctionIsNoStorageController) {
  // The lambda captures nothing, so the location reaches it through pci_device and pci_function,
  // which the loop sets before each probe.
  uefi::PciIoProtocol pci{.GetLocation = sim::Efi([](auto*, size_t* segment, size_t* bus, size_t* dev, size_t* fn) {
                            *segment = *bus = 0;
                            *dev = pci_device;
                            *fn = pci_function;
                            return Status::kSuccess;
                          })};
  // The path is the same for all four cases, so a changed answer comes from the reported location
  // or the registers, not from the path.
  const Bytes path = sim::PciPath(3, 0);
  firmware.handles.Install(&pci, firmware.handles.AddDevice(path));
  const struct {
    size_t device, function;
    uint32_t id, kind;
    bool storage;
  } cases[] = {
      {0, 1, 0x43B5'1022, 0x0106, false},
      {0, 0, 0x43B5'1022, 0x0106, true},
      {0, 1, 0x1234'1022, 0x0108, true},
      {2, 0, 0x1234'1022, 0x0101, false},
  };
  // The first two cases have the same identifier and class and differ in the function number:
  // function 1 is refused, function 0 counts as storage. The third shows that function 1 is not
  // refused as such, and the last is turned down with the IDE class, 0x0101.
  for (const auto& each : cases) {
    pci_device = each.device;
    pci_function = each.function;
    // PCI Express configuration space gives a function 4 KiB and a device 32 KiB, and bus 0 adds
    // nothing. Device 0, function 1 is therefore at 0xF800'1000, and device 2, function 0 at
    // 0xF801'0000.
    const uint64_t registers = 0xF800'0000 + (each.device << 15) + (each.function << 12);
    firmware.hardware.SetRegister(registers, each.id);
    // Offset 0x0A holds the subclass and 0x0B the base class, so one 16-bit value covers both:
    // 0x0106 is mass storage (01) of the SATA kind (06).
    firmware.hardware.SetRegister(registers + 0x0A, each.kind, AccessWidth::k16);
    EXPECT_EQ(IsAhciOrNvmeController(*DevicePath::Parse(path)), each.storage) << &each - cases;
  }
}

TEST_F(BootHooksTest, OtherDriversMayAskForTheHotKeys) {
  ASSERT_OK(firmware.PowerOn());
  auto* status = uefi::LocateProtocol<uefi::SetupStatusProtocol>();
  ASSERT_NE(status, nullptr);
  // Both start with values other than the expected ones, so the checks below prove that a
  // not-ready answer still writes its outputs.
  bool enter_setup = true;
  uint32_t boot_flow = 1;
  EXPECT_EQ(status->QueryHotKeys(&enter_setup, &boot_flow), Status::kNotReady);
  EXPECT_FALSE(enter_setup);
  EXPECT_EQ(boot_flow, 0u);
  // Waits 10 ms after each not-ready answer and gives up after 100 polls, so the loop ends within
  // about a second of machine time even if the key is never seen.
  const auto poll_until_asked = [&] {
    for (int poll = 0; poll < 100 && status->QueryHotKeys(&enter_setup, &boot_flow) == Status::kNotReady; ++poll) {
      uefi::Stall(uefi::Microseconds(10'000));
    }
  };
  EXPECT_EQ(firmware.Run(poll_until_asked, {sim::kDelete}), sim::Ending::kReturned);
  EXPECT_TRUE(enter_setup);
}

TEST_F(BootHooksTest, SavesAreCountedAndAResetClearsTheBoardsCmosFlag) {
  ASSERT_OK(firmware.PowerOn());
  constexpr Guid kCountGuid = "81C76078-BFDE-4368-9790-570914C01A65"_guid;
  // The two rounds build on each other: the first run of the hook has to leave 1 in the variable
  // and the second has to raise it to 2.
  for (const uint32_t count : {1, 2}) {
    engine::CallHooks(engine::kHookVariablesSaved);
    EXPECT_EQ(firmware.variables.GetValue<uint32_t>(u"SetUpdateCountVar", kCountGuid), count);
  }
  // Starting from all ones shows that the hook clears bit 1 alone: 0xFF becomes 0xFD and the other
  // seven bits stay.
  firmware.hardware.cmos[0x84] = 0xFF;
  engine::CallHooks(engine::kHookReset);
  EXPECT_EQ(firmware.hardware.cmos[0x84], 0xFD);
}

// Where the copying driver says it put the root pointer; the copy is its own business.
uefi::LegacyRegionCopyProtocol::Place reported_rsdp_place{};

// The legacy boot erases the copy that a UEFI boot attempt made, and trusts the driver's report only within the legacy
// BIOS area and the bytes that were copied.
TEST_F(BootHooksTest, TheRsdpCopyIsErasedOnlyWithinTheLegacyRegion) {
  uefi::LegacyRegionCopyProtocol region{
      .unused_0 = nullptr,
      .Copy = sim::Efi([](const void*, uint16_t, size_t size, uefi::LegacyRegionCopyProtocol::Place* place) {
        // Answers for the 36-byte root pointer only; a copy of another size, or a call without a
        // place to fill in, succeeds and reports nothing.
        if (place != nullptr && size == 36) *place = reported_rsdp_place;
        return Status::kSuccess;
      })};
  firmware.handles.Install(&region);
  std::array<std::byte, 36> rsdp{};
  firmware.tables.Install(uefi::kAcpi20TableGuid, rsdp.data());
  // This test runs without PowerOn, so the state is put straight into the stored variable.
  Bytes setup(452);
  setup[kCsmState] = std::byte{kEnabled};
  firmware.variables.Set(kSetupName, kSetupGuid, setup);

  // The area runs from 0xE'0000 up to 0x10'0000. 0xF'FFDC + 36 ends exactly at its top and is
  // erased, while 0xF'FFF0 + 36 would end at 0x10'0014 and is left alone entirely, not cut short.
  // A reported length of 0x1'0000 is cut to the 36 bytes copied. In the last case the end wraps
  // round to 0x14, so comparing the sum alone would not be enough.
  const struct {
    uint64_t address, length, first_erased, erased;
  } cases[] = {
      {0xF'0000, 36, 0xF'0000, 36},
      {0xE'0000, 20, 0xE'0000, 20},
      {0xF'0000, 0x1'0000, 0xF'0000, 36},
      {0xF'FFDC, 36, 0xF'FFDC, 36},
      {0xF'FFF0, 36, 0, 0},
      {0xD'FFF0, 36, 0, 0},
      {0x10'0000, 36, 0, 0},
      {0xFFFF'FFFF'FFFF'FFF0, 36, 0, 0},
  };
  for (const auto& each : cases) {
    // Has to be set before the copy, because the region's Copy hands it out during that call.
    reported_rsdp_place = {each.address, each.length};
    ASSERT_OK(CopyTablesToLegacyRegion());
    // Drops whatever the copying wrote, so that the comparison sees the writes of the erasing
    // alone.
    firmware.hardware.register_writes.clear();
    EraseLegacyRsdpCopy();
    std::vector<sim::Chipset::Write> expected;
    // One zero byte per address, in rising order. With nothing to erase the list stays empty, and
    // a single stray write fails the case.
    for (uint64_t i = 0; i < each.erased; ++i) expected.push_back({each.first_erased + i, 0});
    EXPECT_EQ(firmware.hardware.register_writes, expected) << &each - cases;
  }
}

// The first save after setup was built works the CSM state out from the choice and from Secure Boot.
class CsmTest : public BootHooksTest {
 protected:
  // The variables go in before PowerOn, and setup is reloaded before the hook runs, so the hook
  // and the later save work on the bytes given here.
  void Prepare(uint8_t choice, uint8_t stored_state, bool secure_boot, bool forced) {
    Bytes setup(452);
    setup[kCsmChoice] = std::byte{choice};
    setup[kCsmState] = std::byte{stored_state};
    // 9 is none of the values the tests expect to be worked out, so a policy that was left alone
    // can be told from a rewritten one.
    for (size_t i = 0; i < 5; ++i) setup[kDevicePolicies + i] = std::byte{9};
    firmware.variables.Set(kSetupName, kSetupGuid, setup);
    firmware.variables.Set(u"SecureBootSetup", kSecureBootSetupGuid, MakeBytes({secure_boot, 0}),
                           uefi::kPersistentPrivate);
    if (forced) firmware.variables.Set(u"ForceCsmEnable", kSetupGuid, MakeBytes({1}));
    for (const TextView name : {u"DefaultBootOrder", u"DefaultLegacyDevOrder"}) {
      firmware.variables.Set(
          name, name == u"DefaultBootOrder" ? engine::kDefaultBootOrderGuid : engine::kDefaultLegacyDevOrderGuid,
          MakeBytes({1, 0}));
    }
    ASSERT_OK(firmware.PowerOn());
    // As the front end does once it has built setup.
    ASSERT_OK(engine::ReloadSetupData());
    engine::CallHooks(engine::kHookSetupBuilt);
  }

  // Reads the stored variable and not the engine's cached copy, so a value shows up here only once
  // a save has written it.
  std::vector<int> Saved(size_t offset, size_t count) {
    const Bytes setup = *firmware.variables.Get(kSetupName, kSetupGuid);
    std::vector<int> bytes;
    for (size_t i = 0; i < count; ++i) bytes.push_back(std::to_integer<int>(setup[offset + i]));
    return bytes;
  }

  bool DefaultOrdersKept() { return firmware.variables.Has(u"DefaultBootOrder", engine::kDefaultBootOrderGuid); }
};

TEST_F(CsmTest, AutomaticFollowsSecureBootOnTheFirstSaveOnly) {
  Prepare(kAutomatic, kEnabled, /*secure_boot=*/true, /*forced=*/false);
  EXPECT_OK(SaveAllSetupVariables());
  EXPECT_THAT(Saved(kCsmState, 1), ElementsAre(kDisabled));
  EXPECT_THAT(Saved(kDevicePolicies, 5), ElementsAre(0, 5, 5, 2, 5));

  // A value set after the first save must survive the second; if the policies were worked out
  // again, the 7 would turn back into 0.
  ASSERT_OK(engine::SetVariableValue(engine::kSetupVariable, kDevicePolicies, uint8_t{7}));
  EXPECT_OK(SaveAllSetupVariables());
  EXPECT_THAT(Saved(kDevicePolicies, 1), ElementsAre(7));
  EXPECT_TRUE(DefaultOrdersKept());
}

// The same automatic choice and Secure Boot setting as in the test before, but the forcing
// variable turns the result round, from disabled to enabled.
TEST_F(CsmTest, AForcedCsmWinsAndTheDefaultOrdersAreMadeAgain) {
  Prepare(kAutomatic, kDisabled, /*secure_boot=*/true, /*forced=*/true);
  EXPECT_OK(SaveAllSetupVariables());
  EXPECT_THAT(Saved(kCsmState, 1), ElementsAre(kEnabled));
  EXPECT_FALSE(DefaultOrdersKept());
}

TEST_F(CsmTest, AChoiceOtherThanAutomaticIsTakenAsItIs) {
  Prepare(kDisabled, kEnabled, /*secure_boot=*/false, /*forced=*/false);
  EXPECT_OK(SaveAllSetupVariables());
  EXPECT_THAT(Saved(kCsmState, 1), ElementsAre(kDisabled));
  // The state ends up disabled as in the automatic case, yet the policies keep their 9s, so a
  // disabled state by itself does not rewrite them.
  EXPECT_THAT(Saved(kDevicePolicies, 5), ElementsAre(9, 9, 9, 9, 9));
}

}  // namespace
}  // namespace boot
