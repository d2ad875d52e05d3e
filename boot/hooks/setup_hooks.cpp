#include "boot/hooks/setup_hooks.h"

#include "platform/base/hardware.h"
#include "platform/uefi/platform_hooks.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/variable.h"

namespace boot {

void NotifyBeforeSetupPlatform() {
  if (const auto* platform = uefi::LocateProtocol<uefi::OsLoaderPolicyProtocol>()) platform->OnSetupEntry();
}

void CountSetupSaves() {
  constexpr TextView kName = u"SetUpdateCountVar";
  constexpr Guid kGuid = "81C76078-BFDE-4368-9790-570914C01A65"_guid;
  const uint32_t count = uefi::GetVariableAs<uint32_t>(kName, kGuid).value_or(0) + 1;
  Discard(uefi::SetVariable(kName, kGuid, uefi::kPersistentPublic, BytesOf(count)));
}

void ClearCmosBank2Bit1() {
  constexpr uint16_t kIndexPort = 0x72, kDataPort = 0x73;
  constexpr uint8_t kFlagsIndex = 0x84, kFlag = 1 << 1;
  Hardware& hardware = GetHardware();
  hardware.WritePort8(kIndexPort, kFlagsIndex);
  hardware.WritePort8(kDataPort, hardware.ReadPort8(kDataPort) & ~kFlag);
}

}  // namespace boot
