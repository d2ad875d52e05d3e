#include "tests/sim/chipset.h"

#include "tests/sim/firmware.h"

namespace sim {
namespace {

using namespace std::chrono_literals;

constexpr uint16_t kCmosDataPort = 0x71;  // Each bank's index port is just below its data port.
constexpr uint16_t kCmosBank2DataPort = 0x73;
constexpr uint8_t kCmosBankSize = 0x80;

constexpr uint16_t kResetControlPort = 0xCF9;
constexpr uint32_t kHardReset = 0x02;
constexpr uint32_t kResetNow = 0x04;

constexpr Duration kTimeBeforeDrivers = 2s;
constexpr Duration kCounterReadTime = 20us;

}  // namespace

uint8_t* Chipset::CmosByteAt(uint16_t port) {
  if (port != kCmosDataPort && port != kCmosBank2DataPort) return nullptr;
  return &cmos[ports[port - 1] % kCmosBankSize + (port == kCmosBank2DataPort ? kCmosBankSize : 0)];
}

uint32_t Chipset::ReadPort(uint16_t port, AccessWidth) {
  const uint8_t* const byte = CmosByteAt(port);
  return byte ? *byte : ports[port];
}

void Chipset::WritePort(uint16_t port, AccessWidth, uint32_t value) {
  port_writes.push_back({port, value});
  ports[port] = value;
  if (uint8_t* const byte = CmosByteAt(port)) *byte = static_cast<uint8_t>(value);
  if (port == kResetControlPort && (value & kResetNow)) {
    Machine().Reset(value & kHardReset ? uefi::ResetType::kCold : uefi::ResetType::kWarm);
  }
}

uint32_t Chipset::ReadRegister(uint64_t address, AccessWidth width) {
  if (on_register_read) {
    if (const std::optional<uint32_t> answer = on_register_read(address, width)) return *answer;
  }
  uint32_t value = 0;
  for (unsigned i = 0; i < static_cast<unsigned>(width); ++i) value |= uint32_t{registers_[address + i]} << 8 * i;
  return value;
}

void Chipset::WriteRegister(uint64_t address, AccessWidth width, uint32_t value) {
  if (on_register_write && on_register_write(address, width, value)) return;
  register_writes.push_back({address, value});
  SetRegister(address, value, width);
}

void Chipset::SetRegister(uint64_t address, uint32_t value, AccessWidth width) {
  for (unsigned i = 0; i < static_cast<unsigned>(width); ++i)
    registers_[address + i] = static_cast<uint8_t>(value >> 8 * i);
}

// Reading takes time only when nothing else has, so a spin on the counter ends and a calibration against Stall is
// exact.
uint64_t Chipset::ReadTimeStampCounter() {
  Clock& clock = Machine().clock;
  if (last_counter_read_ == clock.Now()) clock.Spend(kCounterReadTime);
  last_counter_read_ = clock.Now();
  return (kTimeBeforeDrivers + clock.Now()).count();
}

void Chipset::Halt() {
  Machine().processor.Suspend(Ending::kHalted);
  Fail("the machine halted; a test that expects this calls the product through Firmware::Run");
}

}  // namespace sim
