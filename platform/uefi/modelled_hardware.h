// The machine as the board presents it: an access goes to the register models, the newest first, and to the machine
// itself when none of them claims it.
#pragma once

#include "platform/base/hardware.h"

namespace uefi {

class ModelledHardware final : public Hardware {
 public:
  constexpr explicit ModelledHardware(Hardware& machine) : machine_(machine) {}

  uint32_t ReadPort(uint16_t port, AccessWidth width) override;
  void WritePort(uint16_t port, AccessWidth width, uint32_t value) override;
  uint32_t ReadRegister(uint64_t address, AccessWidth width) override;
  void WriteRegister(uint64_t address, AccessWidth width, uint32_t value) override;
  uint64_t ReadMsr(uint32_t index) override;
  void WriteMsr(uint32_t index, uint64_t value) override;

  CpuidResult Cpuid(uint32_t leaf, uint32_t subleaf) override { return machine_.Cpuid(leaf, subleaf); }
  uint64_t ReadTimeStampCounter() override { return machine_.ReadTimeStampCounter(); }
  [[noreturn]] void Halt() override;

 private:
  Hardware& machine_;
};

}  // namespace uefi
