#include "platform/uefi/hob.h"

#include "platform/uefi/system_table.h"

namespace uefi {

const HobHeader* GetHobList() { return static_cast<const HobHeader*>(GetConfigurationTable(kHobListGuid)); }

BootMode GetBootMode() {
  const HobHeader* first = GetHobList();
  if (first == nullptr || first->type != HobType::kHandoff) return BootMode::kFullConfiguration;
  return reinterpret_cast<const HandoffHob*>(first)->boot_mode;
}

const CapsuleHob* NextCapsuleHob(const HobHeader* hob) {
  while (hob != nullptr && hob->type != HobType::kEndOfList && hob->length >= sizeof(HobHeader)) {
    hob = reinterpret_cast<const HobHeader*>(reinterpret_cast<const std::byte*>(hob) + hob->length);
    if (hob->type == HobType::kUefiCapsule && hob->length >= sizeof(CapsuleHob)) {
      return reinterpret_cast<const CapsuleHob*>(hob);
    }
  }
  return nullptr;
}

}  // namespace uefi
