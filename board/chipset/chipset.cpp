#include "board/chipset/chipset.h"

#include <array>

#include "platform/base/hardware.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/register_model.h"

namespace board {
namespace {

using uefi::RegisterSpace;

constexpr uint64_t kPciWindow = 0xF800'0000;
constexpr uint64_t kPciWindowSize = 64 << 20;
constexpr uint64_t kPciFunctionSize = 0x1000;
constexpr uint64_t kPciPortReach = 0x100;  // The ports cannot address extended configuration space.
constexpr uint16_t kPciAddressPort = 0xCF8;
constexpr uint16_t kPciDataPort = 0xCFC;
constexpr uint32_t kPciEnable = 0x8000'0000;

constexpr uint64_t kTpmAccessRegister = 0xFED4'0000;
constexpr uint64_t kNothingThere = ~uint64_t{0};

struct Msr {
  uint64_t index;
  uint64_t value = 0;
};

// SYSCFG, and the fixed-range MTRRs of 0xE0000 to 0xFFFFF. What setup writes to them faults on this processor.
constinit std::array<Msr, 5> msrs = {{{0xC001'0010}, {0x26C}, {0x26D}, {0x26E}, {0x26F}}};

Msr* FindMsr(RegisterSpace space, uint64_t index) {
  for (Msr& msr : msrs) {
    if (space == RegisterSpace::kMsr && msr.index == index) return &msr;
  }
  return nullptr;
}

bool IsPciRegister(RegisterSpace space, uint64_t address) {
  return space == RegisterSpace::kMemory && address - kPciWindow < kPciWindowSize &&
         address % kPciFunctionSize < kPciPortReach;
}

// Returns the port through which the register can now be reached.
uint16_t SelectPciRegister(uint64_t address) {
  const auto function = static_cast<uint32_t>((address - kPciWindow) / kPciFunctionSize);
  const auto offset = static_cast<uint32_t>(address % kPciFunctionSize);
  GetHardware().WritePort(kPciAddressPort, AccessWidth::k32, kPciEnable | function << 8 | offset / 4 * 4);
  return static_cast<uint16_t>(kPciDataPort + offset % 4);
}

bool EFIAPI Read(uefi::RegisterModelProtocol*, RegisterSpace space, uint64_t address, size_t size, uint64_t* value) {
  if (const Msr* msr = FindMsr(space, address)) {
    *value = msr->value;
  } else if (IsPciRegister(space, address)) {
    *value = GetHardware().ReadPort(SelectPciRegister(address), static_cast<AccessWidth>(size));
  } else if (space == RegisterSpace::kMemory && address == kTpmAccessRegister) {
    *value = kNothingThere;
  } else {
    return false;
  }
  return true;
}

// Setup's writes to configuration space are meant for another chipset, so they are dropped.
bool EFIAPI Write(uefi::RegisterModelProtocol*, RegisterSpace space, uint64_t address, size_t, uint64_t value) {
  Msr* msr = FindMsr(space, address);
  if (msr != nullptr) msr->value = value;
  return msr != nullptr || IsPciRegister(space, address);
}

constinit uefi::RegisterModelProtocol model = {Read, Write};

}  // namespace

Status StartChipset() {
  uefi::Handle handle = nullptr;
  return uefi::InstallProtocol(handle, model);
}

}  // namespace board
