// The hand-off blocks that the early firmware leaves for drivers: the boot mode and any capsules.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

inline constexpr Guid kHobListGuid = "7739F24C-93D7-11D4-9A3A-0090273FC14D"_guid;

enum class HobType : uint16_t { kHandoff = 1, kGuidExtension = 4, kUefiCapsule = 11, kEndOfList = 0xFFFF };

enum class BootMode : uint32_t {
  kFullConfiguration = 0,
  kDefaultSettings = 4,
  kS4Resume = 5,
  kFlashUpdate = 18,
  kRecovery = 32
};

struct HobHeader {
  HobType type;
  uint16_t length;
  uint32_t reserved;
};

// The first block of the list.
struct HandoffHob {
  HobHeader header;
  uint32_t version;
  BootMode boot_mode;
  PhysicalAddress memory_top, memory_bottom, free_memory_top, free_memory_bottom, end_of_list;
};
static_assert(sizeof(HandoffHob) == 56);

struct CapsuleHob {
  HobHeader header;
  PhysicalAddress base;
  uint64_t length;
};
static_assert(sizeof(CapsuleHob) == 24);

// Null when the platform publishes no list.
const HobHeader* GetHobList();

// BootMode::kFullConfiguration without a list.
BootMode GetBootMode();

// The first capsule block after `hob`; null at the end of the list and for null.
const CapsuleHob* NextCapsuleHob(const HobHeader* hob);

}  // namespace uefi
