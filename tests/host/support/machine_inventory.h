// The simulated machine's processor and memory modules, as CPUID and SMBIOS tell of them.
#pragma once

#include "tests/sim/firmware.h"

namespace support {

class MachineInventory {
 public:
  static constexpr std::string_view kProcessor = "Simulated Eight-Core Processor";
  static constexpr uint16_t kProcessorMhz = 3600;
  // The second slot of each channel holds one such module.
  static constexpr std::string_view kModuleMaker = "Example";
  static constexpr uint16_t kModuleMegabytes = 8192;
  static constexpr uint16_t kModuleMhz = 2400;

  void Describe(sim::Firmware& firmware);

 private:
  Bytes structures_;
  Bytes entry_point_;
};

}  // namespace support
