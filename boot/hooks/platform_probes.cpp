#include "boot/hooks/platform_probes.h"

#include <algorithm>
#include <array>

#include "platform/base/hardware.h"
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
  constexpr uint32_t kFamilyAndModel = 0x00FF'0FF0, kRefresh = 0x0080'0F80;
  return (GetHardware().Cpuid(kExtendedSignatureLeaf, 0).eax & kFamilyAndModel) == kRefresh;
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
