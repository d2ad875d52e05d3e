#include "board/bds/bds.h"

#include "board/bds/boot_options.h"
#include "board/bds/console_control.h"
#include "board/bds/devices.h"
#include "board/bds/edid.h"
#include "board/bds/key_codes.h"
#include "board/bds/sign_on.h"
#include "platform/base/hardware.h"
#include "platform/base/log.h"
#include "platform/uefi/bds.h"
#include "platform/uefi/post_screen_service.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/variable.h"

namespace board {
namespace {

constexpr char kLanguages[] = "en-US;fr-FR;zh-cht;chs;ja-JP;de-DE;es-ES;ru-RU;ko-KR";
constexpr char kDefaultLanguage[] = "en-US";

Status PublishLanguages() {
  TRY(uefi::SetVariable(u"PlatformLangCodes", uefi::kGlobalVariableGuid, uefi::kVolatilePublic, BytesOf(kLanguages)));
  if (uefi::GetVariableAlloc(u"PlatformLang", uefi::kGlobalVariableGuid)) return Status::kSuccess;
  return uefi::SetVariable(u"PlatformLang", uefi::kGlobalVariableGuid, uefi::kPersistentPublic,
                           BytesOf(kDefaultLanguage));
}

// Operating systems print this name, also after the boot services have gone.
Status NameFirmwareVendor() {
  constexpr char16_t kVendor[] = u"VORN";
  void* name = nullptr;
  TRY(uefi::Boot().AllocatePool(uefi::MemoryType::kRuntimeServicesData, sizeof(kVendor), &name));
  CopyInto(MutableBytesAt(name, sizeof(kVendor)), BytesOf(kVendor));

  uefi::SystemTable& system = uefi::System();
  system.firmware_vendor = static_cast<char16_t*>(name);
  system.header.crc32 = 0;
  return uefi::Boot().CalculateCrc32(&system, system.header.header_size, &system.header.crc32);
}

// The machine should come up as far as it can, whatever fails.
void Attempt(const char* step, Status status) {
  if (IsError(status)) Log("Board: %a: %r", step, status);
}

void EFIAPI SelectBootDevice(uefi::BdsProtocol*) {
  Attempt("stopping the watchdog", uefi::Boot().SetWatchdogTimer(0, 0, 0, nullptr));
  Attempt("vendor name", NameFirmwareVendor());
  ConnectDevices();
  Attempt("monitor", PublishEdid());
  Attempt("key codes", InstallKeyCodes());
  // The POST screen starts when this appears, so the consoles must be working by now.
  Attempt("console control", InstallConsoleControl());
  Log("Board: devices connected");

  if (auto* service = uefi::LocateProtocol<uefi::PostScreenService>()) {
    const std::vector<BootableDevice> devices = FindBootableDevices();
    Attempt("boot options", UpdateBootOptions(devices));
    ShowSignOn(*service, devices);
    // It returns only after declining a pass-through boot, and is then ready for a normal one.
    while (true) Log("Board: the boot flow returned %r", service->RunBootFlow());
  }
  Log("Board: no driver offers a boot flow");
  GetHardware().Halt();
}

constinit uefi::BdsProtocol bds = {SelectBootDevice};

}  // namespace

Status StartBds() {
  Attempt("languages", PublishLanguages());
  uefi::Handle handle = nullptr;
  return uefi::InstallProtocol(handle, bds);
}

}  // namespace board
