#include "board/bds/bootable_devices.h"

#include <array>

#include "platform/base/format.h"
#include "platform/uefi/disk_info.h"
#include "platform/uefi/file.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/usb_io.h"

namespace board {
namespace {

constexpr char16_t kDefaultLoader[] = u"\\EFI\\BOOT\\BOOTX64.EFI";
constexpr uint16_t kUsbEnglish = 0x0409;

// In an ATA drive's identify data, whose texts have the two characters of each word swapped.
constexpr size_t kIdentifySize = 512;
constexpr size_t kModelOffset = 54;
constexpr size_t kModelLength = 40;

bool HasDefaultLoader(uefi::Handle volume) {
  const auto root = uefi::OpenVolume(volume);
  return root && uefi::OpenFile(*root, kDefaultLoader);
}

// The protocol of the device nearest to the end of the path that has it.
template <typename Protocol>
Protocol* FindAlong(const DevicePath& path) {
  const uefi::DevicePathProtocol* rest = path.raw();
  uefi::Handle device = nullptr;
  if (IsError(uefi::Boot().LocateDevicePath(&Protocol::kGuid, &rest, &device))) return nullptr;
  return uefi::HandleProtocol<Protocol>(device);
}

Result<Text> UsbProductName(const DevicePath& path) {
  auto* usb = FindAlong<uefi::UsbIoProtocol>(path);
  if (usb == nullptr) return Status::kNotFound;
  uefi::UsbDeviceDescriptor descriptor{};
  TRY(usb->GetDeviceDescriptor(usb, &descriptor));
  uefi::PoolPtr<char16_t> name;
  TRY(usb->GetStringDescriptor(usb, kUsbEnglish, descriptor.product_string, uefi::Out(name)));
  return Text(name.get());
}

Result<Text> AtaModelName(const DevicePath& path) {
  auto* disk = FindAlong<uefi::DiskInfoProtocol>(path);
  if (disk == nullptr || !path.Contains(uefi::NodeKind::kSata)) return Status::kNotFound;
  std::array<uint8_t, kIdentifySize> identify{};
  uint32_t size = identify.size();
  TRY(disk->Identify(disk, identify.data(), &size));
  Text name;
  for (size_t i = 0; i < kModelLength; ++i) name += identify[kModelOffset + (i ^ 1)];
  name.erase(name.find_last_not_of(TextView(u" \0", 2)) + 1);
  return name;
}

Text Describe(const DevicePath& path) {
  Text name = UsbProductName(path).value_or(AtaModelName(path).value_or({}));
  if (name.empty()) name = path.Contains(uefi::NodeKind::kCdRom) ? u"Optical Drive" : u"Drive";
  const auto partition = path.Find<uefi::HardDriveNode>();
  return partition ? Format(u"UEFI: %s, Partition %d", name, uint32_t{partition->partition_number})
                   : Format(u"UEFI: %s", name);
}

}  // namespace

std::vector<BootableDevice> FindBootableDevices() {
  std::vector<BootableDevice> devices;
  for (uefi::Handle volume : uefi::LocateHandles<uefi::SimpleFileSystemProtocol>()) {
    const auto path = DevicePath::OfHandle(volume);
    if (path && HasDefaultLoader(volume)) devices.push_back({Describe(*path), *path});
  }
  return devices;
}

}  // namespace board
