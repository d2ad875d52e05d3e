#include "boot/hooks/platform_probes.h"

#include <algorithm>
#include <array>

#include "boot/options/devices.h"
#include "platform/base/hardware.h"
#include "platform/uefi/pci_io.h"
#include "platform/uefi/platform_data.h"
#include "platform/uefi/protocols.h"

namespace boot {
namespace {

constexpr uint32_t kExtendedSignatureLeaf = 0x8000'0001;

}  // namespace

uint8_t GetCpuGeneration() {
  constexpr uint32_t kFamilyAndExtendedModel = 0x0FFF'0F00;
  constexpr std::array<uint32_t, 5> kGenerations{0x0066'0F00, 0x0080'0F00, 0x0081'0F00, 0x0082'0F00, 0x0087'0F00};
  constexpr uint32_t kPackageTypeShift = 28, kBoardPackageType = 2;

  const CpuidResult cpu = GetHardware().Cpuid(kExtendedSignatureLeaf, 0);
  const auto generation = std::ranges::find(kGenerations, cpu.eax & kFamilyAndExtendedModel);
  if (generation == kGenerations.end() || cpu.ebx >> kPackageTypeShift != kBoardPackageType) {
    return kUnknownCpuGeneration;
  }
  return generation - kGenerations.begin() + 1;
}

bool MatchCpuModel800F8() {
  constexpr uint32_t kFamilyAndModel = 0x00FF'0FF0, kWanted = 0x0080'0F80;
  return (GetHardware().Cpuid(kExtendedSignatureLeaf, 0).eax & kFamilyAndModel) == kWanted;
}

bool IsAhciOrNvmeController(const DevicePath& path) {
  constexpr uint64_t kConfigurationWindow = 0xF800'0000, kClassRegister = 0x0A;
  // Each function has 4 KiB of the window, in the order of bus, device and function.
  constexpr unsigned kBusShift = 20, kDeviceShift = 15, kFunctionShift = 12;
  constexpr uint32_t kAhciClass = 0x0106, kNvmeClass = 0x0108;
  constexpr uint32_t kChipsetIds[] = {0x43B5'1022, 0x43B6'1022, 0x43B7'1022, 0x43B8'1022, 0x43C8'1022, 0x43BD'1022};

  const auto controller = LocateDevice<uefi::PciIoProtocol>(path);
  size_t segment = 0, bus = 0, device = 0, function = 0;
  if (!controller ||
      IsError(controller->protocol->GetLocation(controller->protocol, &segment, &bus, &device, &function))) {
    return false;
  }
  const uint64_t registers =
      kConfigurationWindow + (bus << kBusShift) + (device << kDeviceShift) + (function << kFunctionShift);
  const uint32_t kind = GetHardware().ReadRegister(registers + kClassRegister, AccessWidth::k16);
  if (kind != kAhciClass && kind != kNvmeClass) return false;
  return device != 0 || function != 1 || std::ranges::count(kChipsetIds, GetHardware().ReadRegister32(registers)) == 0;
}

Result<PlatformType> ReadPlatformTypeByte() {
  constexpr uint8_t kKindBits = 0x0F, kFlagBit = 0x80;
  auto* platform = uefi::LocateProtocol<uefi::PlatformByteProtocol>();
  if (!platform) return Status::kNotFound;
  uint8_t value = 0;
  Discard(platform->Read(platform, platform->kPlatformType, &value));
  return PlatformType{static_cast<uint8_t>(value & kKindBits), (value & kFlagBit) != 0};
}

}  // namespace boot
