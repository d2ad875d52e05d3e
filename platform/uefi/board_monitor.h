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

// Each adjustable supply has one, under a GUID of its own.
struct VoltageProtocol {
  static constexpr Guid kCore = "2AE82C66-56F0-47CC-AC88-6413DF3D2B13"_guid;
  static constexpr Guid kUncore = "6AFC9097-9A43-4BDC-80BF-487167967DB8"_guid;
  static constexpr Guid kMemory = "6895BF48-92A7-4AAE-BDC8-7E8B1231C4FF"_guid;
  static constexpr Guid kChipset = "D9E31335-3EAE-43A0-927D-353E730E9C02"_guid;
  static constexpr Guid kStandby = "7A820971-026C-4413-8509-D128274A2B7B"_guid;
  static constexpr Guid kPll = "100B7135-7E0D-4F78-A011-5CBD6839E92A"_guid;
  static constexpr Guid kTermination = "9655D846-8F47-4C1C-BC18-97C1837393AE"_guid;
  static constexpr Guid kFirstSpare = "BA096440-09FB-4703-A9FB-10EF9CA40778"_guid;
  static constexpr Guid kSecondSpare = "B5C460EC-F065-4B46-A46C-57A579B0BDA3"_guid;

  Status(EFIAPI* Read)(uint64_t* millivolts);
};

struct MemoryModuleProtocol {
  static constexpr Guid kGuid = "2B1A35EE-E799-40B4-A7BB-B3EA3535D1C7"_guid;
  static constexpr size_t kSlotCount = 4;  // Two to a channel.

  struct Module {
    char16_t name[52];
    uint64_t megabytes;
    uint64_t mhz;
  };

  // Fails for an empty slot.
  Status(EFIAPI* GetModule)(size_t slot, Module* module);
};
static_assert(sizeof(MemoryModuleProtocol::Module) == 120);

// The faster settings that the memory modules were sold for. The options are the profiles that exist and then
// "disabled", counted from 0.
struct MemoryProfileProtocol {
  static constexpr Guid kGuid = "20E28787-DF32-4BDA-B7E7-CBBDA3371EF8"_guid;

  enum class Profiles : uint8_t { kNone, kFirst, kSecond, kBoth };
  static constexpr uint8_t kNoProfile = 255;

  Profiles(EFIAPI* QueryProfiles)();
  Status(EFIAPI* SelectProfile)(uint8_t option);
  Status(EFIAPI* GetCurrentProfile)(uint8_t* option);
  char16_t description[64];  // Of the profile that was last selected or reported.
};

}  // namespace uefi
