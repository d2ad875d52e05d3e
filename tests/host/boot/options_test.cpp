#include "boot/options/boot_popup.h"
#include "boot/options/device_path_text.h"
#include "boot/options/hot_key_options.h"
#include "boot/options/launch.h"
#include "boot/options/legacy_groups.h"
#include "boot/options/legacy_names.h"
#include "boot/options/order_variables.h"
#include "boot/setup/choices.h"
#include "strings/boot.h"
#include "tests/host/boot/boot_fixture.h"

namespace boot {
namespace {

using sim::Join;
using sim::MakePath;
using sim::PathNode;
using sim::ValueBytes;
using uefi::BbsType;

constexpr uint16_t kBarred = uefi::BbsEntry::kDoNotBoot;
constexpr uint16_t kUnranked = uefi::BbsEntry::kUnprioritized;

TEST(LoadOption, MalformedVariablesAreRefused) {
  const Bytes path = sim::UsbPath(1);
  const Bytes good = LoadOptionBytes(u"OS", path, kActiveOption, MakeBytes({7}));
  EXPECT_EQ(ParseLoadOption(good)->optional_data, MakeBytes({7}));
  for (size_t size = 0; size < good.size() - 1; ++size)
    EXPECT_FALSE(ParseLoadOption(ByteSpan(good).first(size))) << size;

  const Bytes bad_paths[] = {
      {},
      Join({MakeBytes({4, 4, 0, 0}), path}),       // A node without length.
      MakePath({PathNode(4, 1, MakeBytes({1}))}),  // Too short for a partition.
      MakeBytes({4, 4, 40, 0, 0x7F, 0xFF, 4, 0}),  // Past the end.
      sim::PciNode(1, 0),                          // No end node.
      Join({path, MakeBytes({1, 1, 2, 0})}),       // A bad second path.
  };
  for (const Bytes& bad : bad_paths) EXPECT_FALSE(ParseLoadOption(LoadOptionBytes(u"OS", bad)));
}

TEST(KeyOption, TakesOneKeyInEitherPacking) {
  const auto parse = [](uint32_t key_data, std::initializer_list<int> tail) {
    return ParseKeyOption(Join({ValueBytes(key_data), MakeBytes({0, 0, 0, 0, 9, 0}), MakeBytes(tail)}));
  };
  for (const auto& key : {parse(0x4000'0600, {0x0B, 0, 0, 0}), parse(0x4000'0600, {0xEE, 0xEE, 0x0B, 0, 0, 0})}) {
    EXPECT_EQ(key->key, uefi::InputKey{uefi::kScanF1});
    EXPECT_EQ(key->shift_state, 0x8000'003C);
    EXPECT_EQ(key->option_number, 9);
  }
  EXPECT_FALSE(parse(0x8000'0000, {0x0B, 0, 0, 0, 0x0C, 0, 0, 0}));
  EXPECT_FALSE(parse(0x4000'0000, {0x0B, 0}));
  EXPECT_FALSE(parse(0, {}));
}

TEST(DevicePathToText, NamesEachNode) {
  const Bytes path = MakePath({PathNode(2, 1, Bytes(8)), sim::PciNode(0x1F, 2), PathNode(3, 1, MakeBytes({1, 0, 0, 0})),
                               PathNode(3, 0x77), sim::FileNode(u"a.efi")});
  EXPECT_EQ(Narrow(DevicePathToText(*DevicePath::Parse(path))),
            "PCI(1F|2)\\ATA(Sec,Ma)\\DevicePath(Type 3, SubType 77)a.efi\\");
}

class OptionsTest : public BootTest {
 protected:
  void Build() {
    StartDriver();
    BuildBootOptionLists();
  }

  std::vector<std::string> Names(EntryOrder order) {
    std::vector<std::string> names;
    while (const auto name = GetBootEntryName(names.size(), order)) names.push_back(Narrow(*name));
    return names;
  }
};

TEST_F(OptionsTest, TheOrderNamesEveryOptionOnce) {
  const Bytes option = LoadOptionBytes(u"OS", sim::PciPath(9, 0));
  SetBootOption(5, LoadOptionBytes(u"Inactive", sim::PciPath(9, 0), 0));
  for (const uint16_t number : {1, 2, 0xFFFF}) SetBootOption(number, option);
  for (const TextView name : {u"boot000a", u"Boot000A", u"Boot00G1", u"Boot1", u"Driver0003"}) {
    firmware.variables.Set(name, uefi::kGlobalVariableGuid, option);
  }
  firmware.variables.Set(u"Boot0007", kBootManagerVariableGuid, option);
  SetBootOption(6, MakeBytes({1, 0, 0}));
  SetNumbers(u"BootOrder", {5, 2, 2, 9, 6});
  Build();

  EXPECT_THAT(GetNumbers(u"BootOrder"), ElementsAre(2, 1, 0xFFFF, 0xA, 5));
  EXPECT_THAT(GetNumbers(u"DriverOrder"), ElementsAre(3));
  EXPECT_EQ(FindBootOption(0xA)->variable_name, u"Boot000A");
  EXPECT_EQ(BootPlaceholder(), 0xFFFE);
  EXPECT_EQ(firmware.variables.GetValue<uint16_t>(u"BootManager", kBootManagerVariableGuid), 5);
}

TEST_F(OptionsTest, TheMenuBootsWhatItNamesAndThenTheOthers) {
  AddLoader(1, Status::kAborted);
  AddLoader(2, Status::kAborted, 0);
  AddLoader(3, Status::kAborted);
  AddLoader(4, Status::kAborted);
  SetNumbers(u"BootOrder", {4, 2, 3, 1});
  Build();
  EXPECT_OK(BuildBootPopupList());
  EXPECT_THAT(BootPopupList(), ElementsAre(u"4", u"3", u"1", u"2"));

  BootPopupChoice() = 1;
  BootFromPopup();
  EXPECT_THAT(firmware.images.StartedNames(), ElementsAre("3", "4", "1"));
  EXPECT_EQ(firmware.handles.TimesInstalled("C8AC3A9A-3AEA-4526-A2A3-B57E7F68C37E"_guid), 3u);
  EXPECT_EQ(BootPopupEntry(4, EntryOrder::kBootOrder), Status::kOutOfResources);
}

// Whether the boot menus offer a hidden option and one without a description, with hidden options shown and hidden.
TEST_F(OptionsTest, HiddenOptionsLoseTheirNamesOnlyWhileTheyAreHidden) {
  const Bytes path = sim::PciPath(9, 0);
  SetBootOption(1, LoadOptionBytes(u"OS", path));
  SetBootOption(2, LoadOptionBytes(u"Recovery", path, kActiveOption | LoadOption::kHidden));
  SetBootOption(3, LoadOptionBytes(u"", path));
  SetBootOption(4, LoadOptionBytes(u"Off", path, 0));
  SetNumbers(u"BootOrder", {1, 2, 3, 4});
  Build();
  const auto offered = [] {
    std::vector<std::string> names;
    for (const OfferedBootEntry& entry : ListOfferedBootEntries()) names.push_back(Narrow(entry.name));
    return names;
  };

  EXPECT_EQ(GetBootEntryName(1, EntryOrder::kBootOrder), u"Recovery");
  EXPECT_THAT(offered(), ElementsAre("OS", "Recovery", ""));
  State().hide_hidden_options = true;
  EXPECT_EQ(GetBootEntryName(1, EntryOrder::kBootOrder), std::nullopt);
  EXPECT_EQ(GetBootEntryName(1, EntryOrder::kList), std::nullopt);
  EXPECT_EQ(GetBootEntryName(2, EntryOrder::kBootOrder), u"");
  EXPECT_THAT(offered(), ElementsAre("OS", ""));
}

class LegacyTest : public OptionsTest {
 protected:
  LegacyTest() {
    bios.AddDevice(BbsType::kHardDisk, "Disk A", firmware.handles.AddDevice(sim::SataPath(0)));
    bios.AddDevice(BbsType::kHardDisk, "Disk B", firmware.handles.AddDevice(sim::SataPath(1)));
    bios.AddDevice(BbsType::kHardDisk, "", stick.handle());
    bios.AddDevice(BbsType::kNetwork, "PXE");
    SetBootOption(1, LoadOptionBytes(u"Disks", BbsPath(BbsType::kHardDisk)));
    SetBootOption(2, LoadOptionBytes(u"Network", BbsPath(BbsType::kNetwork)));
    SetBootOption(3, LoadOptionBytes(u"No group", BbsPath(BbsType::kCdRom)));
    SetNumbers(u"BootOrder", {2, 3, 1});
  }

  void SetGroups(ByteSpan groups) { firmware.variables.Set(kLegacyDevOrderName, kLegacyDevOrderGuid, groups); }
  std::optional<Bytes> Groups() { return firmware.variables.Get(kLegacyDevOrderName, kLegacyDevOrderGuid); }

  sim::Volume stick{sim::Bus::kUsb, u"", 4};
  LegacyBios bios;
};

TEST_F(LegacyTest, GroupsFollowTheBootOrderAndKeepOnlyTheDevicesThatTheUserDisabled) {
  SetGroups(
      Join({LegacyGroupBytes(BbsType::kHardDisk, {0xFF00, 0xFF01, 2}), LegacyGroupBytes(BbsType::kNetwork, {0xFF03})}));
  firmware.variables.Set(kDisabledDevsName, kBootManagerVariableGuid,
                         Join({sim::SataPath(0), MakeBytes({1, 1, 0, 0})}));
  Build();

  EXPECT_THAT(GetNumbers(u"BootOrder"), ElementsAre(2, 1));
  EXPECT_EQ(Groups(),
            Join({LegacyGroupBytes(BbsType::kNetwork, {3}), LegacyGroupBytes(BbsType::kHardDisk, {1, 2, 0xFF00})}));
  EXPECT_THAT(Names(EntryOrder::kBootOrder), ElementsAre("PXE", "Disk B", "USB 4 HDD  (256MB)  ", "Disk A"));
  EXPECT_FALSE(IsBootEntryDisabled(2, EntryOrder::kBootOrder));
  EXPECT_TRUE(IsBootEntryDisabled(3, EntryOrder::kBootOrder));
  EXPECT_EQ(GetBootOptionName(*FindBootOption(1)), u"Disk B");

  EXPECT_EQ(BootPopupEntry(2, EntryOrder::kBootOrder), Status::kDeviceError);
  // The retry after a failed legacy boot tries once more for each other device of the group.
  EXPECT_THAT(bios.boots, ElementsAre(Numbers{kBarred, 2, 0, 1}, Numbers{kBarred, 2, 0, 1}, Numbers{kBarred, 2, 0, 1}));
  EXPECT_THAT(firmware.tables.acpi_tables, IsEmpty()) << "a legacy boot takes the BGRT away";
}

TEST_F(LegacyTest, TheAutomaticPassRanksWhatRemainsOfTheOrder) {
  SetGroups(Join({LegacyGroupBytes(BbsType::kHardDisk, {2, 0, 1}), LegacyGroupBytes(BbsType::kNetwork, {3})}));
  EXPECT_EQ(Boot(), sim::Ending::kHalted);
  EXPECT_EQ(bios.boots.front(), (Numbers{2, 3, 1, 0}));
  EXPECT_EQ(bios.boots.back(), (Numbers{1, 2, 0, kUnranked}));
}

TEST_F(LegacyTest, AMalformedOrderIsLeftAloneAndBootsNothing) {
  StartDriver();
  const Bytes sound = LegacyGroupBytes(BbsType::kNetwork, {3});
  for (const Bytes& bad : {LegacyGroupBytes(BbsType::kHardDisk, {4}), MakeBytes({2, 0, 0, 0, 0, 0}),
                           MakeBytes({2, 0, 0, 0, 3, 0, 1}), MakeBytes({2, 0, 0, 0, 6, 0, 1, 0}), MakeBytes({2, 0})}) {
    SetGroups(Join({sound, bad}));
    BuildBootOptionLists();
    EXPECT_EQ(Groups(), Join({sound, bad}));
    EXPECT_THAT(GetNumbers(u"BootOrder"), ElementsAre(2, 3, 1));
    EXPECT_EQ(CountBootPopupEntries(), 0);
  }
}

TEST_F(LegacyTest, ConnectionsHaveNames) {
  StartDriver();
  bios.hdds.resize(1);
  bios.hdds[0].identify[1][76] = 0x0004;
  const struct {
    Bytes node;
    size_t bbs_index;
    std::string_view text;
  } cases[] = {
      {PathNode(3, 1, MakeBytes({1, 1, 0, 0})), 1, "Secondary Slave"},
      {PathNode(3, 1, MakeBytes({0, 1, 0, 0})), 2, "SATA 1"},
      {PathNode(3, 1, MakeBytes({9, 1, 0, 0})), 0, ""},
      {PathNode(3, 2, MakeBytes({3, 0, 1, 0})), 9, "SCSI 3 LUN 1"},
      {PathNode(3, 11, Join({MakeBytes({0x52, 0x54, 0, 1, 2, 0xAB}), Bytes(27)})), 0, "Mac: 52:54:00:01:02:AB"},
      {PathNode(3, 15, MakeBytes({0, 0, 0, 0, 8, 0, 0})), 0, "USB 8h - Mass Storage Device"},
      {PathNode(3, 9), 0, "InfiniBand Device 0"},
  };
  for (const auto& [node, bbs_index, text] : cases) {
    EXPECT_EQ(Narrow(GetLegacyDeviceText(*DevicePath::Parse(MakePath({node})), bbs_index, bios.hdds).value_or(u"")),
              text);
  }
}

TEST(LegacyGroupTitle, SaysWhichKindOfDeviceTheGroupOrders) {
  const struct {
    uint16_t type;
    TextView description;
    uefi::StringId title;
  } cases[] = {
      {1, u"Floppy", str::kFloppyBbsPriorities},  {2, u"Disks", str::kHardDriveBbsPriorities},
      {2, u"USB", str::kUsbBbsPriorities},        {2, u"USB stick", str::kHardDriveBbsPriorities},
      {3, u"Optical", str::kCdDvdBbsPriorities},  {4, u"Card", str::kPcmciaBbsPriorities},
      {5, u"USB", str::kUsbBbsPriorities},        {6, u"PXE", str::kNetworkBbsPriorities},
      {0x80, u"ROM", str::kBevBbsPriorities},     {7, u"Other", str::kUnknownBbsPriorities},
      {0x81, u"USB", str::kUnknownBbsPriorities},
  };
  for (const auto& [type, description, title] : cases) {
    BootOptionRecord group;
    group.path = *DevicePath::Parse(BbsPath(static_cast<BbsType>(type)));
    group.description = Text(description);
    EXPECT_EQ(LegacyGroupTitle(group), title) << type << " " << Narrow(description);
  }
}

}  // namespace
}  // namespace boot
