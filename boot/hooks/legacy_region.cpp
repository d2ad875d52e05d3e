#include "boot/hooks/legacy_region.h"

#include <algorithm>

#include "boot/hooks/csm_settings.h"
#include "platform/base/hardware.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/acpi_table.h"
#include "platform/uefi/platform_hooks.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/variable.h"

namespace boot {
namespace {

using Region = uefi::LegacyRegionCopyProtocol;

constexpr Guid kSmbiosTableGuid = "EB9D2D31-2D88-11D3-9A16-0090273FC14D"_guid;
constexpr uint16_t kParagraph = 16;
constexpr size_t kRsdpSize = 36;
constexpr size_t kSmbiosEntrySize = 31;
constexpr char kUefiMarker[] = "IFE$";

// Where the copying driver put the RSDP, by its own word.
struct LegacyRsdp {
  Region::Place copy{};
};
Region::Place& LegacyRsdpCopy() { return StateOf<Lifetime::kBoot, LegacyRsdp>().copy; }

// Where the copying driver is to place its blocks, and all that the erase may open and change.
constexpr uint64_t kLegacyRegionStart = 0xE'0000;
constexpr uint64_t kLegacyRegionEnd = 0x10'0000;

// Sends reads and writes of 0xE0000 to 0xFFFFF to memory for as long as it lives.
class WritableLegacyRegion {
 public:
  WritableLegacyRegion() {
    WithDramBitsUnlocked([this] {
      for (size_t i = 0; i < kFixedRanges.size(); ++i) {
        saved_[i] = GetHardware().ReadMsr(kFixedRanges[i]);
        GetHardware().WriteMsr(kFixedRanges[i], kAllDram);
      }
    });
  }
  WritableLegacyRegion(const WritableLegacyRegion&) = delete;
  WritableLegacyRegion& operator=(const WritableLegacyRegion&) = delete;
  ~WritableLegacyRegion() {
    WithDramBitsUnlocked([this] {
      for (size_t i = 0; i < kFixedRanges.size(); ++i) GetHardware().WriteMsr(kFixedRanges[i], saved_[i]);
    });
  }

 private:
  static constexpr uint32_t kSystemConfiguration = 0xC001'0010;
  static constexpr uint64_t kDramBitsEnabledAndWritable = 0xC'0000;
  static constexpr std::array<uint32_t, 4> kFixedRanges{0x26E, 0x26F, 0x26C, 0x26D};
  static constexpr uint64_t kAllDram = 0x1818'1818'1818'1818;

  template <typename Action>
  static void WithDramBitsUnlocked(Action action) {
    const uint64_t configuration = GetHardware().ReadMsr(kSystemConfiguration);
    GetHardware().WriteMsr(kSystemConfiguration, configuration | kDramBitsEnabledAndWritable);
    action();
    GetHardware().WriteMsr(kSystemConfiguration, configuration);
  }

  std::array<uint64_t, kFixedRanges.size()> saved_{};
};

}  // namespace

Status CopyTablesToLegacyRegion() {
  const void* rsdp = uefi::GetConfigurationTable(uefi::kAcpi20TableGuid);
  if (!rsdp) rsdp = uefi::GetConfigurationTable(uefi::kAcpi10TableGuid);
  const auto* region = uefi::LocateProtocol<Region>();
  if (!rsdp || !region) return Status::kNotFound;
  if (uefi::GetVariableAs<uint8_t>(u"Exitflag", Region::kGuid)) return Status::kSuccess;

  Discard(region->Copy(rsdp, kParagraph, kRsdpSize, &LegacyRsdpCopy()));
  const Status marked = region->Copy(kUefiMarker, kParagraph, sizeof(kUefiMarker), nullptr);
  const void* smbios = uefi::GetConfigurationTable(kSmbiosTableGuid);
  return smbios ? region->Copy(smbios, kParagraph, kSmbiosEntrySize, nullptr) : marked;
}

void EraseLegacyRsdpCopy() {
  const Region::Place copy = LegacyRsdpCopy();
  if (copy.address == 0 || ReadStoredCsmState().value_or(CsmState::kDisabled) != CsmState::kEnabled) return;
  // The place is the copying driver's word: what lies outside the region, or beyond the bytes copied, is not the copy.
  const uint64_t address = copy.address;
  if (address < kLegacyRegionStart || address >= kLegacyRegionEnd) return;
  const uint64_t length = std::min(copy.length, uint64_t{kRsdpSize});
  if (length > kLegacyRegionEnd - address) return;
  const WritableLegacyRegion writable;
  for (uint64_t i = 0; i < length; ++i) GetHardware().WriteRegister8(address + i, 0);
}

}  // namespace boot
