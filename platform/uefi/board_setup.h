// What setup and the board's forms agree on beyond the protocols: the board's form set, the forms that setup gives a
// role, the prompts by which setup finds settings, and the bytes of "Setup" that the driver reads or writes itself.
//
// The board's form compiler reads this header and fails the build when the forms disagree with it: every form and
// prompt named here must be in the forms (those under `if_present` may be missing), every pinned prompt of the forms
// must be named here, a prompt's name must begin with its English words, and a byte of "Setup" must be the offset of
// the question of its name. The journeys read their offsets from here too, so keep to one `inline constexpr` a line.
#pragma once

#include <cstddef>

#include "platform/base/guid.h"
#include "platform/base/text.h"
#include "platform/uefi/hii.h"

namespace uefi::board_setup {

inline constexpr Guid kFormSetGuid = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;

// The board's main settings.
inline constexpr TextView kSetupName = u"Setup";
inline constexpr Guid kSetupGuid = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;
inline constexpr size_t kSetupSize = 452;

namespace form {

inline constexpr FormId kRoot = 10001;  // Never shown; its children are the tabs.
inline constexpr FormId kFavourites = 10003;
inline constexpr FormId kStart = 10004;
inline constexpr FormId kInternal = 10005;  // Never shown.
inline constexpr FormId kTuning = 10009;
inline constexpr FormId kAdvanced = 10010;
inline constexpr FormId kMonitor = 10013;
inline constexpr FormId kBoot = 10015;
inline constexpr FormId kTool = 10017;
inline constexpr FormId kExit = 10018;
inline constexpr FormId kSataConfiguration = 10037;
inline constexpr FormId kBootConfiguration = 10089;
inline constexpr FormId kMemoryTiming = 10406;

// Setup treats these so when a board has them.
namespace if_present {
inline constexpr FormId kHiddenTop = 10019;  // Neither a tab nor listed among the drivers' pages.
inline constexpr FormId kCompactText = 10082;
}  // namespace if_present

}  // namespace form

// Prompts whose string ids setup finds settings by: the default favourites, the live voltages and memory timings.
namespace prompt {

inline constexpr StringId kBootLogoDisplay = 36;
inline constexpr StringId kFastBoot = 38;
inline constexpr StringId kSataMode = 195;
inline constexpr StringId kCpuConfiguration = 524;
inline constexpr StringId kCompatibilitySupport = 1237;
inline constexpr StringId kSetupMode = 1792;
inline constexpr StringId kCpuCoreVoltage = 1859;
inline constexpr StringId kCpuCoreVoltageOverride = 1862;
inline constexpr StringId kCpuOffsetModeSign = 1863;
inline constexpr StringId kCpuCoreVoltageOffset = 1866;
inline constexpr StringId kCpuCurrentCapability = 1869;
inline constexpr StringId kUncoreVoltage = 1885;
inline constexpr StringId kDramVoltage = 1958;
inline constexpr StringId kChipsetVoltage = 1961;
inline constexpr StringId kStandbyVoltage = 1964;
inline constexpr StringId kPllVoltage = 1967;
inline constexpr StringId kDramTerminationVoltage = 1971;
inline constexpr StringId kOverclockTuner = 1995;
inline constexpr StringId kCasLatency = 2027;
inline constexpr StringId kRowPrechargeTime = 2031;
inline constexpr StringId kRowActiveTime = 2033;
inline constexpr StringId kMemoryFrequency = 2041;
inline constexpr StringId kRasToCasReadDelay = 2172;
inline constexpr StringId kRasToCasWriteDelay = 2174;
inline constexpr StringId kRowCycleTime = 2225;
inline constexpr StringId kRowToRowDelayShort = 2227;
inline constexpr StringId kRowToRowDelayLong = 2229;
inline constexpr StringId kFourActivateWindow = 2231;
inline constexpr StringId kWriteRecoveryTime = 2237;
inline constexpr StringId kCasWriteLatency = 2251;
inline constexpr StringId kReadToPrecharge = 2253;
inline constexpr StringId kPostDelayTime = 2452;
inline constexpr StringId kOnboardDevices = 3046;

namespace if_present {
inline constexpr StringId kFirstSpareVoltage = 1979;
inline constexpr StringId kSecondSpareVoltage = 1981;
}  // namespace if_present

}  // namespace prompt

// Offsets in "Setup".
namespace setup_byte {

inline constexpr size_t kFastBoot = 4;
inline constexpr size_t kFastBootUsb = 5;  // How much of USB a fast boot starts.
inline constexpr size_t kSecurityDevicePresent = 13;
inline constexpr size_t kSecurityDeviceMissing = 18;
inline constexpr size_t kSecurityDeviceSupport = 40;
inline constexpr size_t kSerialPort = 96;
inline constexpr size_t kSerialAddress = 98;  // 16 bits.
inline constexpr size_t kBaudRate = 100;      // 32 bits.
inline constexpr size_t kConsoleName = 104;
inline constexpr size_t kSataMode = 250;
inline constexpr size_t kWaitForF1OnError = 364;
inline constexpr size_t kLaunchCsm = 434;
inline constexpr size_t kCsmState = 435;        // What the choice above came to at the last save.
inline constexpr size_t kNetworkDevices = 441;  // Which driver of a network card starts; it follows the CSM state.
inline constexpr size_t kOpensInEasyMode = 448;
inline constexpr size_t kTuningPreset = 449;
inline constexpr size_t kAnimationsOff = 450;

}  // namespace setup_byte

}  // namespace uefi::board_setup
