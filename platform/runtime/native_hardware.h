// The real machine, reached with the processor's own instructions.
#pragma once

#include "platform/base/hardware.h"

namespace runtime {

class NativeHardware final : public Hardware {
 public:
  uint32_t ReadPort(uint16_t port, AccessWidth width) override;
  void WritePort(uint16_t port, AccessWidth width, uint32_t value) override;
  uint32_t ReadRegister(uint64_t address, AccessWidth width) override;
  void WriteRegister(uint64_t address, AccessWidth width, uint32_t value) override;
  uint64_t ReadMsr(uint32_t index) override;
  void WriteMsr(uint32_t index, uint64_t value) override;
  CpuidResult Cpuid(uint32_t leaf, uint32_t subleaf) override;
  uint64_t ReadTimeStampCounter() override;
  [[noreturn]] void Halt() override;
};

}  // namespace runtime
