// The processor and the chipset, where the program reaches them without a protocol. Beside the system table this is
// the only seam between the firmware build and the host build.
#pragma once

#include <cstdint>

inline namespace platform {

struct CpuidResult {
  uint32_t eax, ebx, ecx, edx;
};

enum class AccessWidth : uint8_t { k8 = 1, k16 = 2, k32 = 4 };

class Hardware {
 public:
  virtual uint32_t ReadPort(uint16_t port, AccessWidth width) = 0;
  virtual void WritePort(uint16_t port, AccessWidth width, uint32_t value) = 0;
  virtual uint32_t ReadRegister(uint64_t address, AccessWidth width) = 0;
  virtual void WriteRegister(uint64_t address, AccessWidth width, uint32_t value) = 0;
  virtual uint64_t ReadMsr(uint32_t index) = 0;
  virtual void WriteMsr(uint32_t index, uint64_t value) = 0;
  virtual CpuidResult Cpuid(uint32_t leaf, uint32_t subleaf) = 0;
  virtual uint64_t ReadTimeStampCounter() = 0;

  // Stops the machine for good.
  [[noreturn]] virtual void Halt() = 0;

  uint8_t ReadPort8(uint16_t port) { return static_cast<uint8_t>(ReadPort(port, AccessWidth::k8)); }
  void WritePort8(uint16_t port, uint8_t value) { WritePort(port, AccessWidth::k8, value); }
  uint8_t ReadRegister8(uint64_t address) { return static_cast<uint8_t>(ReadRegister(address, AccessWidth::k8)); }
  void WriteRegister8(uint64_t address, uint8_t value) { WriteRegister(address, AccessWidth::k8, value); }
  uint32_t ReadRegister32(uint64_t address) { return ReadRegister(address, AccessWidth::k32); }
  void WriteRegister32(uint64_t address, uint32_t value) { WriteRegister(address, AccessWidth::k32, value); }

 protected:
  ~Hardware() = default;
};

// The image entry, or the simulator, names the machine before any other code runs.
void SetHardware(Hardware& hardware);
Hardware& GetHardware();

}  // namespace platform
