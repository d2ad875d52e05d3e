// The fans' curves on their way from the settings to the controller, and the board's fans behind it.
#include "frontend/fans/fan_profiles.h"

#include "forms/board.h"
#include "frontend/monitor/board_info.h"
#include "platform/uefi/event.h"
#include "platform/uefi/fan_controller.h"
#include "platform/uefi/fan_settings.h"
#include "tests/host/monitor/monitor_test.h"

namespace frontend {
namespace {

using board_forms::kZeFan;
using testing::ElementsAre;
using uefi::FanCurve;
using uefi::FanId;
using uefi::FanMode;
using uefi::FanType;

class FanProfilesTest : public MonitorTest {
 protected:
  FanProfilesTest() {
    EnterSetup();
    BuildFanProfiles();
  }

  static std::vector<uint8_t> Registers(uint8_t bank, uint8_t first, size_t count) {
    std::vector<uint8_t> values(count);
    for (uint8_t& value : values) EXPECT_OK(Service<uefi::MonitorRegisterProtocol>().Read(bank, first++, &value));
    return values;
  }

  static uint32_t Settled(MonitorValue value) {
    uefi::Stall(uefi::Seconds(20));
    return ReadMonitorValue(value);
  }
};

TEST_F(FanProfilesTest, BuildsTheCurvesFromTheSettings) {
  Cached(kZeFan, 1) = 200;  // No such mode.
  Cached(kZeFan, 36) = 0;   // Full speed, under the control that the fan needs.
  BuildFanProfiles();
  const auto& [cpu, first, second] = Service<uefi::FanProfileProtocol>().fans;
  EXPECT_EQ(std::pair(cpu.mode, cpu.type), std::pair(FanMode::kStandard, FanType::kNoChoice));
  EXPECT_EQ(std::pair(second.mode, second.type), std::pair(FanMode::kFullSpeed, FanType::kDc));
  EXPECT_EQ(first.turbo, (FanCurve{{15, 40, 60, 75, 100}, {51, 153, 255, 255, 255}}));
  EXPECT_THAT(first.silent.x, ElementsAre(30, 60, 75, 90, 100));
  EXPECT_EQ(second.manual, (FanCurve{{0, 40, 55, 70, 75}, {153, 153, 204, 255, 255}}));
  EXPECT_EQ(uefi::LocateHandles<uefi::FanProfileProtocol>().size(), 2);

  FanCurve crowded{.x = {10, 12, 30, 90, 100}};
  LimitCurveTemperatures(crowded, 20);
  EXPECT_THAT(crowded.x, ElementsAre(20, 20, 30, 75, 75));

  Cached(board_forms::kZeFanConfig).resize(73);
  BuildFanProfiles();
  EXPECT_TRUE(PublishedFanProfiles().empty());
}

TEST_F(FanProfilesTest, ProgramsThePresetCurves) {
  ApplyFanSettings(FanId::kCpu, FanMode::kStandard, {}, FanType::kNoChoice, false);
  EXPECT_THAT(Registers(0, 0x60, 6), ElementsAre(0x80, 20, 70, 51, 27, 0));  // 102 / 30 is 3 and 3 eighths.
  EXPECT_THAT(Registers(2, 0x10, 2), ElementsAre(50, 0x80 | (40 - 27)));
  EXPECT_THAT(Registers(0, 0x15, 3), ElementsAre(0x80, 0, 0));

  ApplyFanSettings(FanId::kSecondChassis, FanMode::kSilent, {}, FanType::kDc, false);
  EXPECT_THAT(Registers(0, 0x70, 5), ElementsAre(0x80, 30, 80, 153, 16));
  EXPECT_EQ(Cached(kZeFan, 36), 2);
  EXPECT_EQ(Cached(kZeFan, 37), 1);
}

TEST_F(FanProfilesTest, StoresAndProgramsAManualCurve) {
  SwitchFanType(FanId::kFirstChassis, FanType::kDc);
  EXPECT_EQ(GetHardware().ReadRegister32(0xFEC3'0000), 0x18);
  ApplyFanSettings(FanId::kFirstChassis, FanMode::kManual, {{0, 60, 65, 80, 75}, {153, 100, 230, 255, 255}},
                   FanType::kDc, true);
  const auto stored = ReadAt<uefi::FanSettings>(Cached(kZeFan), 0)->fans[1];
  EXPECT_EQ(stored.upper_temperature, 75);
  EXPECT_EQ(stored.lower_percent.dc, 60);  // Not below the minimum.
  EXPECT_EQ(stored.middle_percent.dc, 90);
  EXPECT_EQ(stored.stops, 1);
  // The curve flattens out, so it runs straight from its first point to its last.
  EXPECT_THAT(Registers(0, 0x68, 5), ElementsAre(60, 60, 80, 100, 62));
  EXPECT_THAT(Registers(2, 0x20, 2), ElementsAre(65, 0x80));
  EXPECT_EQ(Settled(MonitorValue::kFirstChassisFanRpm), 0);
}

TEST_F(FanProfilesTest, ChangesTheSettingsEvenWithoutAController) {
  Remove(uefi::MonitorRegisterProtocol::kGuid);
  ApplyFanSettings(FanId::kCpu, FanMode::kTurbo, {}, FanType::kNoChoice, false);
  EXPECT_EQ(Cached(kZeFan, 1), 2);
}

TEST_F(FanProfilesTest, AFasterFanCoolsTheProcessor) {
  ApplyFanSettings(FanId::kCpu, FanMode::kSilent, {}, FanType::kNoChoice, false);
  const uint32_t degrees = Settled(MonitorValue::kCpuDegrees);
  EXPECT_LT(ReadMonitorValue(MonitorValue::kCpuFanRpm), 2000);

  ApplyFanSettings(FanId::kCpu, FanMode::kFullSpeed, {}, FanType::kNoChoice, false);
  EXPECT_EQ(Settled(MonitorValue::kCpuFanRpm), 2600);
  EXPECT_LT(ReadMonitorValue(MonitorValue::kCpuDegrees), degrees);
}

TEST_F(FanProfilesTest, CalibrationHoldsForTheControlItWasMadeUnder) {
  uefi::SignalProtocolEvent(uefi::kFanSettingsChangeGuid);
  Cached(kZeFan, 18) = 2;
  BuildFanProfiles();
  const auto fans = PublishedFanProfiles();
  EXPECT_EQ(fans[0].minimum_duty, uefi::DutyOfPercent(12));
  EXPECT_EQ(fans[1].minimum_duty, 153);
  EXPECT_EQ(fans[2].minimum_duty, uefi::DutyOfPercent(35));
}

}  // namespace
}  // namespace frontend
