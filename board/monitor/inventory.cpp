#include "board/monitor/inventory.h"

#include <algorithm>

#include "board/monitor/memory_profiles.h"
#include "board/monitor/smbios.h"
#include "forms/board.h"
#include "platform/base/global.h"
#include "platform/base/hardware.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocols.h"

namespace board {
namespace {

using uefi::MemoryModuleProtocol;
using uefi::ProcessorNameProtocol;

constexpr uint32_t kStandardBaseClock = 100;
constexpr uint32_t kStandardMemoryMhz = 2133;
constexpr size_t kSlotsPerChannel = 2;

struct Inventory {
  SmbiosFacts facts;
  std::string brand;
  ProcessorNameProtocol::Record processor{};
  uefi::ProcessorInfoRecord clocks{};
};
constinit Global<Inventory> inventory;

std::string ReadBrandString() {
  constexpr uint32_t kHighestExtendedLeaf = 0x8000'0000, kFirstBrandLeaf = 0x8000'0002;
  std::array<CpuidResult, 3> parts{};
  if (GetHardware().Cpuid(kHighestExtendedLeaf, 0).eax < kFirstBrandLeaf + parts.size() - 1) return {};
  for (uint32_t part = 0; part < parts.size(); ++part) parts[part] = GetHardware().Cpuid(kFirstBrandLeaf + part, 0);

  std::string brand(AsciiView(BytesOf(parts)));
  brand.resize(std::string_view(brand.c_str()).size());
  brand.erase(brand.find_last_not_of(' ') + 1);
  return brand.erase(0, brand.find_first_not_of(' '));
}

// What the module says of itself.
uint32_t RatedMhz(const SmbiosFacts::MemoryDevice& module) { return module.mhz != 0 ? module.mhz : kStandardMemoryMhz; }

uefi::ProcessorInfoRecord ComputeClocks(const SmbiosFacts& facts) {
  const bool manual = static_cast<Tuner>(board_forms::kOverclockTuner.ValueOr(0)) == Tuner::kManual;
  const uint32_t base = manual ? board_forms::kBaseClock.ValueOr(kStandardBaseClock) : kStandardBaseClock;
  const uint32_t ratio = board_forms::kCoreRatio.ValueOr(0);
  const uint32_t thousandths = ratio != 0 ? ratio * 1000 : facts.processor_mhz * 1000 / kStandardBaseClock;

  uint32_t megabytes = 0;
  uint32_t slowest = kStandardMemoryMhz;
  for (const SmbiosFacts::MemoryDevice& module : facts.memory) {
    if (module.megabytes == 0) continue;
    slowest = megabytes == 0 ? RatedMhz(module) : std::min(slowest, RatedMhz(module));
    megabytes += module.megabytes;
  }
  const MemoryProfile* profile = SavedMemoryProfile();
  const uint32_t memory_mhz = board_forms::kMemoryFrequency.ValueOr(profile != nullptr ? profile->mhz : slowest);

  return {.processor_mhz = base * thousandths / 1000,
          .reference_clock_tenths_mhz = base * 10,
          .multiplier_thousandths = thousandths,
          .memory_mhz = memory_mhz * base / kStandardBaseClock,
          .memory_megabytes = megabytes};
}

void EFIAPI ReadSmbios(uefi::EventHandle, void*) {
  inventory->facts = ParseSmbios(FindSmbiosStructures());
  inventory->clocks = ComputeClocks(inventory->facts);
}

const SmbiosFacts::MemoryDevice* ModuleIn(size_t slot) {
  const auto& memory = inventory->facts.memory;
  return slot < memory.size() && memory[slot].megabytes != 0 ? &memory[slot] : nullptr;
}

Status EFIAPI GetProcessor(ProcessorNameProtocol*, size_t index, const ProcessorNameProtocol::Record** record) {
  if (index != 0 || inventory->brand.empty()) return Status::kNotFound;
  *record = &inventory->processor;
  return Status::kSuccess;
}

Status EFIAPI GetModule(size_t slot, MemoryModuleProtocol::Module* module) {
  const SmbiosFacts::MemoryDevice* device = ModuleIn(slot);
  if (device == nullptr) return Status::kNotFound;
  *module = {.megabytes = device->megabytes, .mhz = RatedMhz(*device)};
  CopyTerminated(module->name, Widen(device->maker));
  return Status::kSuccess;
}

constinit ProcessorNameProtocol processor_names = {GetProcessor};
constinit MemoryModuleProtocol memory_modules = {GetModule};

}  // namespace

Status PublishInventory() {
  inventory->brand = ReadBrandString();
  inventory->processor.brand = inventory->brand.c_str();

  // The platform may not have finished its table yet. Each change of it is announced.
  ReadSmbios(nullptr, nullptr);
  for (const Guid& table : {kSmbiosGuid, kSmbios3Guid}) TRY(uefi::Event::OnGroup(table, ReadSmbios)).Release();

  uefi::Handle handle = nullptr;
  TRY(uefi::InstallProtocol(handle, inventory->clocks));
  TRY(uefi::InstallProtocol(handle, processor_names));
  return uefi::InstallProtocol(handle, memory_modules);
}

const uefi::ProcessorInfoRecord& Clocks() { return inventory->clocks; }

bool IsMemoryChannelPopulated(size_t channel) {
  return ModuleIn(channel * kSlotsPerChannel) != nullptr || ModuleIn(channel * kSlotsPerChannel + 1) != nullptr;
}

}  // namespace board
