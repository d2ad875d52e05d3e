#include "frontend/fans/fan_channel.h"

#include <algorithm>

#include "platform/base/hardware.h"
#include "platform/uefi/fan_controller.h"
#include "platform/uefi/protocols.h"

namespace frontend {
namespace {

using namespace uefi::fan_registers;
using uefi::FanCurve;
using uefi::FanMode;
using uefi::kFullDuty;

constexpr uint32_t kSteepestSlope = kSlopeMask;

struct Point {
  int32_t temperature, duty;
};

Point PointOf(const FanCurve& curve, size_t index) { return {curve.x[index], curve.y[index]}; }

// The controller cannot lower the duty as it gets warmer: a falling segment comes out as a very steep one.
uint32_t Slope(Point from, Point to) {
  if (to.temperature <= from.temperature) return kSteepestSlope;
  return static_cast<uint32_t>(to.duty - from.duty) * kSlopeUnit /
         static_cast<uint32_t>(to.temperature - from.temperature);
}

uint32_t LimitedSlope(Point from, Point to) { return std::min(Slope(from, to), kSteepestSlope); }

class Channel {
 public:
  Channel(const uefi::MonitorRegisterProtocol& chip, uefi::FanId fan) : chip_(chip), fan_(fan) {}

  void SetFanFullSpeed() const {
    Write(kStopTemperature, kNeverStop);
    Write(kStartDuty, kFullDuty);
    Write(kKneeSlopeChange, 0);
    ClearFurtherKnees();
  }

  void SetFanOneSlopeCurve(Point start, int32_t full_speed_temperature) const {
    SetPresetStart(start, full_speed_temperature, Slope(start, {full_speed_temperature, kFullDuty}));
    Write(kKneeSlopeChange, 0);
    ClearFurtherKnees();
    EnableAndLatch();
  }

  void SetFanTwoSlopeCurve(Point start, Point knee, int32_t full_speed_temperature) const {
    const uint32_t slope = Slope(start, knee);
    Write(kKneeSlopeChange, 0);
    SetPresetStart(start, full_speed_temperature, slope);
    SetKnee(knee.temperature, Slope(knee, {full_speed_temperature, kFullDuty}) - slope);
  }

  void SetFanManualCurve(Point lower, Point middle, Point upper) const {
    uint32_t first_slope = LimitedSlope(lower, middle);
    uint32_t second_slope = LimitedSlope(middle, upper);
    // A curve that flattens out is replaced by the straight line between its ends.
    if (second_slope < first_slope && lower.temperature < upper.temperature) {
      first_slope = second_slope = LimitedSlope(lower, upper);
    }
    Write(kKneeSlopeChange, 0);
    SetStart(lower, upper.temperature);
    Write(kSlope, (Read(kSlope) & ~kSlopeMask) | first_slope);
    SetKnee(middle.temperature, second_slope - first_slope);
  }

  void SetStopTemperature(int32_t temperature) const { Write(kStopTemperature, temperature); }

 private:
  uint8_t Read(Register where) const {
    uint8_t value = 0;
    Discard(chip_.Read(where.bank, where.IndexFor(fan_), &value));
    return value;
  }

  void Write(Register where, int64_t value) const {
    Discard(chip_.Write(where.bank, where.IndexFor(fan_), static_cast<uint8_t>(value)));
  }

  void SetStart(Point start, int32_t full_speed_temperature) const {
    Write(kStartTemperature, start.temperature);
    Write(kFullSpeedTemperature, full_speed_temperature);
    Write(kStartDuty, start.duty);
  }

  void SetPresetStart(Point start, int32_t full_speed_temperature, uint32_t slope) const {
    Write(kStopTemperature, kNeverStop);
    SetStart(start, full_speed_temperature);
    Write(kSlope, slope & kSlopeMask);
    Write(kHysteresis, 0);
  }

  void SetKnee(int32_t temperature, uint32_t slope_change) const {
    Write(kKneeTemperature, temperature);
    Write(kKneeDutyStep, 0);
    Write(kKneeSlopeChange, slope_change | kOn);
    ClearFurtherKnees();
    EnableAndLatch();
  }

  void ClearFurtherKnees() const {
    Write(kSecondKneeSlopeChange, 0);
    Write(kThirdKneeSlopeChange, 0);
  }

  void EnableAndLatch() const {
    Write(kEnable, Read(kEnable) | kOn);
    Write(kLatch, Read(kLatch) | kOn);
    Write(kLatch, Read(kLatch) & ~kOn);
  }

  const uefi::MonitorRegisterProtocol& chip_;
  uefi::FanId fan_;
};

void SetPin(uint64_t address, uint32_t pin, bool set) {
  const uint32_t others = GetHardware().ReadRegister32(address) & ~pin;
  GetHardware().WriteRegister32(address, set ? others | pin : others);
}

}  // namespace

void ProgramFanChannel(const uefi::FanCurveProfile& profile, FanMode mode, bool stops) {
  const auto* chip = uefi::LocateProtocol<uefi::MonitorRegisterProtocol>();
  const FanCurve* curve = profile.CurveOf(mode);
  if (chip == nullptr || curve == nullptr) return;

  const Channel channel(*chip, profile.id);
  if (mode == FanMode::kFullSpeed) {
    channel.SetFanFullSpeed();
  } else if (mode == FanMode::kManual) {
    channel.SetFanManualCurve(PointOf(*curve, 1), PointOf(*curve, 2), PointOf(*curve, 3));
    channel.SetStopTemperature(stops ? curve->x[1] : kNeverStop);
  } else if (profile.type == uefi::FanType::kPwm) {
    channel.SetFanTwoSlopeCurve(PointOf(*curve, 0), PointOf(*curve, 1), curve->x[2]);
  } else {
    channel.SetFanOneSlopeCurve(PointOf(*curve, 0), curve->x[1]);
  }
}

void SwitchFanHeader(uefi::FanId fan, uefi::FanType type) {
  const uint32_t pin = kPinOfFan[IndexOf(fan)];
  if (pin == 0 || type == uefi::FanType::kNoChoice) return;
  SetPin(kPinOutputs, pin, type == uefi::FanType::kDc);
  if (type == uefi::FanType::kDc) SetPin(kPinLevels, pin, false);
}

}  // namespace frontend
