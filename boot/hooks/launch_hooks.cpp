#include "boot/hooks/launch_hooks.h"

#include "boot/options/boot_popup.h"
#include "boot/options/devices.h"
#include "boot/options/launch.h"
#include "boot/options/legacy_bios.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/file.h"
#include "platform/uefi/platform_hooks.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/variable.h"

namespace boot {
namespace {

Status LaunchFromInternalDisk(uefi::Handle volume, const Text& file) {
  const auto* disk = uefi::HandleProtocol<uefi::BlockIoProtocol>(volume);
  if (!disk || disk->media->removable_media) return Status::kUnsupported;
  TRY(uefi::OpenFile(TRY(uefi::OpenVolume(volume)), file).status());
  const uefi::Handle image = TRY(LoadBootImage(FileDevicePath(volume, file)));
  uefi::SignalProtocolEvent(kBeforeStartEvent);
  return uefi::Boot().StartImage(image, nullptr, nullptr);
}

}  // namespace

void RecordBbsPopupCalled() {
  constexpr Guid kGuid = "B540A530-6978-4DA7-91CB-7207D764D262"_guid;
  constexpr uint32_t kCalled = 0x55AA'55AA;
  Discard(uefi::SetVariable(u"BbsPopupCalled", kGuid, uefi::kVolatilePrivate, BytesOf(kCalled)));
  BootFromPopup();
}

void NotifyBeforeEfiBoot() {
  if (const auto* platform = uefi::LocateProtocol<uefi::BootEventPlatformProtocol>()) platform->BeforeBoot();
}

void NotifyAfterEfiBoot() {
  if (const auto* platform = uefi::LocateProtocol<uefi::BootEventPlatformProtocol>()) platform->AfterBoot();
}

void LaunchOsLoaderDirectly() {
  const auto* platform = uefi::LocateProtocol<uefi::OsLoaderPolicyProtocol>();
  if (!platform) return;
  uefi::OsLoaderPolicyProtocol::Policy policy{};
  Discard(platform->GetPolicy(&policy));
  if (policy.enabled != 1 || !platform->IsDirectLaunchDue()) return;

  const Text file = u"EFI\\" + TextFromBytes(BytesOf(policy.directory)) + u"\\Boot\\bootmgfw.efi";
  for (const uefi::Handle volume : uefi::LocateHandles<uefi::SimpleFileSystemProtocol>()) {
    Discard(LaunchFromInternalDisk(volume, file));
  }
}

void RetryLegacyBoot() {
  const Result<uint16_t> number = uefi::GetVariableAs<uint16_t>(u"BootCurrent", uefi::kGlobalVariableGuid);
  const BootOptionRecord* option = number && GetBbsInfo() ? FindBootOption(*number) : nullptr;
  if (!option || !option->legacy()) return;
  for (size_t device = 1; device < option->devices.size(); ++device) Discard(LegacyBoot(option->path.raw()));
}

}  // namespace boot
