// What the board's drivers tell setup about the processor, the memory and the sensors.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

// A record, not a set of operations; its owner keeps it up to date.
struct ProcessorInfoRecord {
  static constexpr Guid kGuid = "C95F8BD2-6C07-488D-95D3-603597ACFABF"_guid;

  uint32_t processor_mhz;
  uint32_t reference_clock_tenths_mhz;
  uint32_t multiplier_thousandths;
  uint32_t memory_mhz;
  uint32_t memory_megabytes;
};
static_assert(sizeof(ProcessorInfoRecord) == 20);

struct ProcessorNameProtocol {
  static constexpr Guid kGuid = "F109F361-370C-4D9C-B1AB-7CA2D4C8B3FF"_guid;

  struct Record {
    uint64_t unused[2];
    const char* brand;
  };

  // The record stays the driver's.
  Status(EFIAPI* GetProcessor)(ProcessorNameProtocol* self, size_t index, const Record** record);
};

enum class Sensor : uint16_t {
  kNone = 0,
  kCpuTemperature = 2515,
  kBoardTemperature = 2517,
  kCpuFan = 2519,
  kFirstChassisFan = 2521,
  kSecondChassisFan = 2523,
  kCoreVoltage = 2525,
  kRail3V3 = 2527,
  kRail5V = 2529,
  kRail12V = 2531,
};

// No operation takes the interface pointer.
struct SensorProtocol {
  static constexpr Guid kGuid = "4F52A445-7682-45AB-CEB2-152E0C2DB4E6"_guid;

  uint64_t(EFIAPI* ReadTenthsOfDegree)(Sensor sensor);
  uint64_t(EFIAPI* ReadMillivolts)(Sensor sensor);
  uint64_t(EFIAPI* ReadRpm)(Sensor sensor);
};

}  // namespace uefi
