// The texts about the board, its drives and its memory timings, and the tuning presets.
#include "frontend/monitor/board_info.h"

#include "engine/setup_flags.h"
#include "forms/board.h"
#include "frontend/monitor/drive_texts.h"
#include "frontend/monitor/hardware_monitor.h"
#include "frontend/monitor/live_values.h"
#include "frontend/monitor/tuning_preset.h"
#include "platform/base/colour_escape.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/disk_info.h"
#include "platform/uefi/platform_data.h"
#include "tests/host/monitor/monitor_test.h"

namespace frontend {
namespace {

using namespace board_forms;
using enum BoardInfoItem;
using enum MonitorSelector;

// Unwraps the text, so it suits only items that must have one; where none is expected, the tests
// call GetBoardInfoText themselves.
Text Info(BoardInfoItem item) { return GetBoardInfoText(item).value().text; }

TEST_F(MonitorTest, DescribesTheMachinesProcessorAndMemory) {
  EnterSetup();
  EXPECT_EQ(Info(kModelAndVersion), u"ORLAN K7-BOARD    BIOS Ver. 1607");
  EXPECT_EQ(Info(kProcessorName), u"Simulated Eight-Core Processor");
  EXPECT_EQ(Info(kProcessorClock), u"3600 MHz");
  EXPECT_EQ(Info(kReferenceClock), u"100.0 MHz");
  EXPECT_EQ(Info(kMemorySizeAndClock), u"16384 MB (DDR4 2400MHz)");
  EXPECT_EQ(GetDimmText(0), u"\x1b[;37;mDIMM_A1: \x1b[;45;mN/A");
  EXPECT_EQ(StripColorEscapes(GetDimmText(3)), u"DIMM_B2: Example 8192MB 2400MHz");

  // Trailing zeros of the fraction are dropped but inner ones stay: 36'500 gives 36.5x and 36'050
  // gives 36.05x.
  for (const auto& [thousandths, text] :
       {std::pair{36'000, u"36x"}, {40'000, u"40x"}, {36'500, u"36.5x"}, {36'250, u"36.25x"}, {36'050, u"36.05x"}}) {
    Service<uefi::ProcessorInfoRecord>().multiplier_thousandths = thousandths;
    EXPECT_EQ(Info(kMultiplier), text);
  }
}

TEST_F(MonitorTest, WarnsOfReadingsOutsideTheirRange) {
  // Static, so that the lambda below can read it without a capture and still convert to a plain
  // function pointer.
  static uint64_t reading;
  constexpr auto kRead = [](uefi::Sensor) EFIAPI { return reading; };
  EnterSetup();
  // The board's own table, which the next case finds as the board left it.
  const ScopedValue sensors(Service<uefi::SensorProtocol>(), {kRead, kRead, kRead});
  // A fan's settings take 18 bytes, so byte 22 is byte 4 of the entry for fan 1.
  Cached(kZeFan, 22) = 0;  // No low limit for the first chassis fan; the others' is 200 RPM.

  const std::tuple<BoardInfoItem, uint64_t, Text> kCases[] = {
      {BoardInfoItem::kCpuTemperature, 849, u"84°C"},
      {BoardInfoItem::kCpuTemperature, 850, u"\x1b[;42;m85°C"},
      {BoardInfoItem::kBoardTemperature, 600, u"\x1b[;42;m60°C"},
      {BoardInfoItem::kCoreVoltage, 1630, u"1.630 V"},
      {BoardInfoItem::kCoreVoltage, 1631, u"\x1b[;42;m1.631 V"},
      {BoardInfoItem::kRail12V, 10'800, u"10.800 V"},
      {BoardInfoItem::kRail12V, 13'201, u"\x1b[;42;m13.201 V"},
      {BoardInfoItem::kRail5V, 4'499, u"\x1b[;42;m4.499 V"},
      {kCpuFan, 0, u"\x1b[;37;mN/A"},
      {kCpuFan, 200, u"\x1b[;42;m200 RPM"},
      {kCpuFan, 201, u"201 RPM"},
      {kFirstChassisFan, 50, u"50 RPM"},
  };
  // Temperatures come in tenths of a degree and are cut, not rounded: 849 shows as 84°C. Reaching
  // 850 already warns, whereas the core voltage may equal its limit of 1630 mV and warns from
  // 1631. A fan warns at its low limit of 200 RPM as well as below it, but a reading of 0 means no
  // fan and gives N/A without the warning colour.
  for (const auto& [item, value, text] : kCases) {
    reading = value;
    EXPECT_EQ(Info(item), text);
  }
}

TEST_F(MonitorTest, CopesWithMissingServicesAndShortVariables) {
  // Setup has not been entered yet, so these first lookups have to manage without what EnterSetup
  // provides.
  EXPECT_FALSE(GetBoardInfoText(kProcessorName));
  EXPECT_EQ(StripColorEscapes(GetDimmText(1)), u"DIMM_A2: ");
  EXPECT_EQ(GetMonitorItemText(1958, kVoltage), u"0.000V");
  EXPECT_FALSE(IsMonitoredItem(2027));

  EnterSetup();
  Remove(uefi::ProcessorNameProtocol::kGuid);
  EXPECT_EQ(Info(kProcessorName), u" ");

  // 40 bytes hold the entries of fans 0 and 1 and the first four bytes of fan 2, whose low limit
  // would be byte 2 * 18 + 4 = 40, just past the end. Setup is cut to 449 bytes in the same way,
  // which puts byte 449, used for the preset, out of reach.
  Cached(kZeFan).resize(40);
  Cached(kSetup).resize(449);
  EXPECT_FALSE(GetBoardInfoText(kSecondChassisFan));
  EXPECT_FALSE(GetTuningPresetState());
}

// On a controller in IDE mode, whose channels are the connectors.
struct Drive : uefi::DiskInfoProtocol {
  // The object is itself the protocol, so the functions, which cannot capture anything, get back
  // to its fields by casting self.
  Drive(uint32_t port, std::string_view model, std::map<size_t, uint16_t> values) : port(port) {
    Identify = [](DiskInfoProtocol* self, void* data, uint32_t* size) EFIAPI {
      const ByteSpan answer = BytesOf(static_cast<Drive*>(self)->words);
      // Stores the needed size, 600 bytes, before comparing the caller's old one with it, so a
      // caller whose buffer is too small learns what to ask for next.
      if (std::exchange(*size, answer.size()) < answer.size()) return Status::kBufferTooSmall;
      CopyInto(MutableBytesAt(data, *size), answer);
      return Status::kSuccess;
    };
    WhichIde = [](DiskInfoProtocol* self, uint32_t* channel, uint32_t* device) EFIAPI {
      *channel = static_cast<Drive*>(self)->port;
      *device = 0;
      return Status::kSuccess;
    };
    const std::string padded = std::string(model).append(40, ' ');
    // ATA strings put the first character of each pair in the high byte, so "La" becomes 0x4C61.
    // The model fills words 27 to 46, which is why it is padded to 40 characters.
    for (size_t pair = 0; pair < 20; ++pair) words[27 + pair] = padded[2 * pair] << 8 | padded[2 * pair + 1];
    for (const auto& [word, value] : values) words[word] = value;

    path.Append(uefi::PciNode{0, 0x11}).Append(uefi::AtapiNode{});
    // The null handle makes the first call create one; the second then puts the disk information
    // on the same handle, beside its path.
    uefi::Handle handle = nullptr;
    EXPECT_OK(uefi::InstallProtocol(handle, *const_cast<uefi::DevicePathProtocol*>(path.raw())));
    EXPECT_OK(uefi::InstallProtocol<DiskInfoProtocol>(handle, *this));
  }

  uint32_t port;
  std::array<uint16_t, 300> words{};  // More than is asked for at first.
  DevicePath path;
};

TEST_F(MonitorTest, NamesTheDriveOnEachConnector) {
  // Bit 10 of word 83 announces 48-bit addressing, so the sector count comes from word 100
  // upwards: 0xE8E0'88B0 sectors of 512 bytes are 2,000,398,934,016 bytes, shown as 2000.3GB
  // because the rest is cut off.
  const Drive large(0, "Large Disk", {{83, 0x400}, {100, 0x88B0}, {101, 0xE8E0}});
  // Words 60 and 61 give 0x100'0000 sectors. Word 106 says that a sector is longer than 512 bytes,
  // and word 117 gives its length as 2048 words, or 4096 bytes, which makes 68.7GB.
  const Drive long_sectors(2, "Disk 4K", {{61, 0x100}, {106, 0x5000}, {117, 2048}});
  // The top bit of word 0 marks an ATAPI device, which is named without a capacity.
  const Drive optical(3, "Optical", {{0, 0x8580}});
  // The drives have to be installed before this call, which makes the texts read below.
  BuildDriveTexts();
  EXPECT_EQ(GetSataPortText(0), u"\x1b[;37;mSATA6G_1: \x1b[;45;mLarge Disk (2000.3GB)");
  EXPECT_EQ(StripColorEscapes(GetSataPortText(1)), u"SATA6G_2: N/A");
  EXPECT_EQ(StripColorEscapes(GetSataPortText(2)), u"SATA6G_3: Disk 4K (68.7GB)");
  EXPECT_EQ(StripColorEscapes(GetSataPortText(3)), u"SATA6G_4: Optical ATAPI");
  EXPECT_EQ(StripColorEscapes(GetSataPortText(6)), u"M.2: N/A");
}

TEST_F(MonitorTest, ShowsTheTimingsAndVoltagesInUse) {
  machine.Save(kTras, 40);
  EXPECT_EQ(IsMonitoredItem(2027), MonitoredItem::kMemoryTiming);
  // Values are padded on the left to five characters; a channel without a value gives an empty
  // text instead.
  EXPECT_EQ(GetMonitorItemText(2027, kChannelA), u"   17");
  EXPECT_EQ(GetMonitorItemText(2033, kChannelB), u"   40");
  EXPECT_EQ(GetMonitorItemText(2033, kChannelC), u"");
  EXPECT_EQ(IsMonitoredItem(1885), MonitoredItem::kVoltage);
  EXPECT_EQ(GetMonitorItemText(1885, kVoltage), u"1.025V");
  EXPECT_FALSE(IsMonitoredItem(2029));  // Only the first kind of controller has it.
}

TEST_F(MonitorTest, ReadsTheFirstKindOfMemoryController) {
  uefi::PlatformByteProtocol kind_one{.Read = [](uefi::PlatformByteProtocol*, uint16_t, uint8_t* value) EFIAPI {
    *value = 1;
    return Status::kSuccess;
  }};
  Install(kind_one);
  uint32_t done = 0x8000'0000;
  // Answers two registers by itself and leaves the others, by returning nullopt, to the values set
  // below.
  machine.hardware.on_register_read = [&](uint64_t address, AccessWidth) -> std::optional<uint32_t> {
    if (address == 0xF80C'2098) return done;
    // Echoes bit 0 of another register, so the answer depends on what was last written there: 0
    // for the first channel and 1 for the second.
    if (address == 0xF80C'2048) return machine.hardware.ReadRegister32(0xF80C'110C) & 1;  // Only the second channel.
    return std::nullopt;
  };
  machine.hardware.SetRegister(0xF80C'2200, 0xEB00);
  // The upper half, 0x012C, is the 300 expected below.
  machine.hardware.SetRegister(0xF80C'22A0, 0x012C'0001);
  machine.hardware.SetRegister(0xF80C'209C, 49);

  EXPECT_EQ(IsMonitoredItem(2029), MonitoredItem::kMemoryTiming);
  EXPECT_EQ(GetMonitorItemText(2029, kChannelA), u"");
  for (const auto& [prompt, text] :
       {std::pair{2029, u"   11"}, {2039, u"  300"}, {2095, u"    1"}, {2101, u" 53.3"}, {2099, u"    0"}}) {
    EXPECT_EQ(GetMonitorItemText(prompt, kChannelB), text);
  }
  // With bit 31 clear the reading counts as unfinished, and the text must be empty, not the 53.3
  // shown a moment ago.
  done = 0;
  EXPECT_EQ(GetMonitorItemText(2101, kChannelB), u"");
}

TEST_F(MonitorTest, PresetBecomesCustomizedWhenItsSettingIsEdited) {
  EnterSetup();
  SyncTuningPreset();
  // Choosing the preset that is already in force must not ask for a reset; the change to kOptimal
  // below must.
  ApplyTuningPreset(TuningPreset::kNormal);
  EXPECT_FALSE(engine::Flags().reset_requested);

  ApplyTuningPreset(TuningPreset::kOptimal);
  SyncTuningPreset();
  EXPECT_EQ(*GetTuningPresetState(), TuningPreset::kOptimal);
  EXPECT_EQ(Cached(kTuning, 9), 1);
  EXPECT_EQ(Cached(kTuning, 14), 0);
  EXPECT_TRUE(engine::Flags().reset_requested);

  // Undoes one of the settings that kOptimal made, behind the preset's back; the next sync has to
  // notice it.
  Cached(kTuning, 9) = 0;
  SyncTuningPreset();
  EXPECT_EQ(*GetTuningPresetState(), TuningPreset::kCustomized);

  Cached(kSetup, 449) = 1;  // As loading the defaults does.
  // Takes the present settings as the new reference. Without it the sync would still see the edit
  // of byte 9 and report a customized preset.
  RememberTuningState();
  SyncTuningPreset();
  EXPECT_EQ(*GetTuningPresetState(), TuningPreset::kNormal);
}

TEST_F(MonitorTest, ChoosingAMemoryProfileChangesTheTuningSettings) {
  EnterSetup();
  StartHardwareMonitor();
  uefi::MemoryProfileProtocol& profiles = *MemoryProfiles();
  ASSERT_OK(profiles.SelectProfile(0));
  EXPECT_EQ(TextView(profiles.description), u"DDR4-3200 1.350V");
  EXPECT_EQ(Cached(kTuning, kOverclockTuner.offset), 2);

  // Starts at 0, a real profile's number, so the check shows that GetCurrentProfile wrote its
  // answer. Selecting profile 2 succeeds and yet leaves no profile chosen.
  uint8_t option = 0;
  ASSERT_OK(profiles.SelectProfile(2));
  ASSERT_OK(profiles.GetCurrentProfile(&option));
  EXPECT_EQ(option, profiles.kNoProfile);
}

}  // namespace
}  // namespace frontend
