// The registers of the chip that drives the fans, and the protocol through which they are reached.
#pragma once

#include "platform/uefi/fan_profile.h"

namespace uefi {

// No operation takes the interface pointer.
struct MonitorRegisterProtocol {
  static constexpr Guid kGuid = "6903637D-EDB3-4B98-A0C3-D4AC7E878BC3"_guid;

  void* unused_0_to_3[4];
  Status(EFIAPI* Read)(uint8_t bank, uint8_t index, uint8_t* value);
  Status(EFIAPI* Write)(uint8_t bank, uint8_t index, uint8_t value);
};

namespace fan_registers {

// Each fan's channel has one of these; `first` is the CPU fan's.
struct Register {
  constexpr uint8_t IndexFor(FanId fan) const { return static_cast<uint8_t>(first + stride * IndexOf(fan)); }

  uint8_t bank, first, stride;
};

// From its start the duty rises with the temperature, by a slope that may change at a knee. Slopes count in eighths.
inline constexpr Register kStopTemperature{0, 0x60, 8};  // Signed.
inline constexpr Register kStartTemperature{0, 0x61, 8};
inline constexpr Register kFullSpeedTemperature{0, 0x62, 8};
inline constexpr Register kStartDuty{0, 0x63, 8};
inline constexpr Register kSlope{0, 0x64, 8};
inline constexpr Register kHysteresis{0, 0x65, 8};
inline constexpr Register kKneeTemperature{2, 0x10, 16};
inline constexpr Register kKneeSlopeChange{2, 0x11, 16};  // Seven bits, signed; kOn says that there is a knee.
inline constexpr Register kKneeDutyStep{2, 0x13, 16};
inline constexpr Register kSecondKneeSlopeChange{2, 0x15, 16};
inline constexpr Register kThirdKneeSlopeChange{2, 0x19, 16};
inline constexpr Register kEnable{0, 0x15, 1};
inline constexpr Register kLatch{0, 0x0A, 0};

inline constexpr uint8_t kOn = 0x80;
inline constexpr uint8_t kNeverStop = 0x80;
inline constexpr uint8_t kSlopeMask = 0x7F;
inline constexpr int kSlopeUnit = 8;

// Two memory-mapped registers of pins: a chassis fan is under DC control while its pin is an output and low.
inline constexpr uint64_t kPinOutputs = 0xFEC3'0000;
inline constexpr uint64_t kPinLevels = 0xFEC3'0008;
inline constexpr std::array<uint32_t, kFanCount> kPinOfFan{0, 1 << 3, 1 << 4};

}  // namespace fan_registers
}  // namespace uefi
