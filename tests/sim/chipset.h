// The simulated processor registers and chipset behind the Hardware interface.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/base/hardware.h"
#include "tests/sim/clock.h"

namespace sim {

// Ports, registers and MSRs hold what was last written and start as zero. Beyond that there are both CMOS banks, the
// reset control port, and a time-stamp counter of 1 GHz.
class Chipset final : public Hardware {
 public:
  struct Write {
    uint64_t address;
    uint32_t value;

    bool operator==(const Write&) const = default;
  };

  uint32_t ReadPort(uint16_t port, AccessWidth width) override;
  void WritePort(uint16_t port, AccessWidth width, uint32_t value) override;
  uint32_t ReadRegister(uint64_t address, AccessWidth width) override;
  void WriteRegister(uint64_t address, AccessWidth width, uint32_t value) override;
  uint64_t ReadMsr(uint32_t index) override { return msrs[index]; }
  void WriteMsr(uint32_t index, uint64_t value) override { msrs[index] = value; }
  CpuidResult Cpuid(uint32_t leaf, uint32_t) override { return cpuid[leaf]; }
  uint64_t ReadTimeStampCounter() override;
  [[noreturn]] void Halt() override;

  // Sets a register without noting a write.
  void SetRegister(uint64_t address, uint32_t value, AccessWidth width = AccessWidth::k32);

  std::map<uint16_t, uint32_t> ports;
  std::map<uint32_t, uint64_t> msrs;
  std::map<uint32_t, CpuidResult> cpuid;
  std::array<uint8_t, 256> cmos{};  // The second bank is the upper half.
  std::vector<Write> port_writes;
  std::vector<Write> register_writes;

  // For modelling a device. A read that is answered, or a write that returns true, goes no further.
  std::function<std::optional<uint32_t>(uint64_t address, AccessWidth width)> on_register_read;
  std::function<bool(uint64_t address, AccessWidth width, uint32_t value)> on_register_write;

 private:
  uint8_t* CmosByteAt(uint16_t port);

  std::map<uint64_t, uint8_t> registers_;
  std::optional<Duration> last_counter_read_;
};

}  // namespace sim
