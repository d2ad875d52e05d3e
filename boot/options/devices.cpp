#include "boot/options/devices.h"

#include <algorithm>
#include <limits>

#include "platform/uefi/block_io.h"
#include "platform/uefi/disk_io.h"
#include "platform/uefi/driver_health.h"
#include "platform/uefi/form_browser.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/simple_file_system.h"
#include "platform/uefi/usb_io.h"

namespace boot {
namespace {

using uefi::Handle;

bool IsSamePartition(const uefi::HardDriveNode& a, const uefi::HardDriveNode& b) {
  return a.partition_number == b.partition_number && a.signature_type == b.signature_type && a.signature == b.signature;
}

template <typename Field>
bool MatchesOrAny(Field wanted, Field actual) {
  return wanted == actual || wanted == std::numeric_limits<Field>::max();
}

Text ReadSerialNumber(uefi::UsbIoProtocol& usb, uint8_t index) {
  uint16_t* languages = nullptr;
  uint16_t size = 0;
  if (index == 0 || IsError(usb.GetSupportedLanguages(&usb, &languages, &size)) || size < sizeof(*languages)) return {};
  uefi::PoolPtr<char16_t> serial;
  Discard(usb.GetStringDescriptor(&usb, languages[0], index, uefi::Out(serial)));
  return Text(TextOrEmpty(serial.get()));
}

bool MatchesUsbDevice(const DevicePathNode& node, uefi::UsbIoProtocol& usb) {
  uefi::UsbDeviceDescriptor device{};
  if (IsError(usb.GetDeviceDescriptor(&usb, &device))) return false;
  if (const auto wanted = node.As<uefi::UsbClassNode>()) {
    return MatchesOrAny(wanted->vendor_id, device.vendor_id) && MatchesOrAny(wanted->product_id, device.product_id) &&
           MatchesOrAny(wanted->device_class, device.device_class) &&
           MatchesOrAny(wanted->device_subclass, device.device_subclass) &&
           MatchesOrAny(wanted->device_protocol, device.device_protocol);
  }
  const auto wanted = node.As<uefi::UsbWwidNode>();
  return wanted && wanted->vendor_id == device.vendor_id && wanted->product_id == device.product_id &&
         TextFromBytes(node.payload().subspan(sizeof(*wanted))) == ReadSerialNumber(usb, device.serial_number_string);
}

bool HasRemovableMediaLoader(Handle volume) {
  if (!uefi::HandleProtocol<uefi::SimpleFileSystemProtocol>(volume)) return false;
  const Result<Handle> image = LoadBootImage(FileDevicePath(volume, kRemovableMediaLoader));
  if (image) Discard(uefi::Boot().UnloadImage(*image));
  return image.ok();
}

// Follows the drivers that have opened the handle's protocols, each once, since they may open one another's.
bool IsHandleOpenedBy(Handle handle, Handle device, std::vector<Handle>& visited) {
  if (std::ranges::count(visited, handle) > 0) return false;
  visited.push_back(handle);
  for (const Guid& protocol : uefi::ProtocolsPerHandle(handle)) {
    for (const auto& user : uefi::OpenProtocolInformation(handle, protocol)) {
      if (!(user.attributes & (uefi::kOpenByDriver | uefi::kOpenByChildController))) continue;
      if (user.agent == device || user.controller == device || IsHandleOpenedBy(user.agent, device, visited)) {
        return true;
      }
    }
  }
  return false;
}

bool IsManagedByHealthDriver(Handle device) {
  std::vector<Handle> visited;
  return std::ranges::any_of(uefi::LocateHandles<uefi::DriverHealthProtocol>(),
                             [&](Handle driver) { return IsHandleOpenedBy(driver, device, visited); });
}

}  // namespace

bool IsShortHardDrivePath(const DevicePath& path) {
  return !path.empty() && path.nodes().front().kind() == uefi::NodeKind::kHardDrive;
}

Result<DevicePath> ExpandHardDrivePath(const DevicePath& short_path) {
  if (!IsShortHardDrivePath(short_path)) return Status::kInvalidParameter;
  const auto wanted = *short_path.Find<uefi::HardDriveNode>();
  for (Handle handle : uefi::LocateHandles<uefi::BlockIoProtocol>()) {
    const DevicePath path = DevicePath::OfHandle(handle).value_or({});
    if (path.empty() || !uefi::HandleProtocol<uefi::BlockIoProtocol>(handle)->media->logical_partition) continue;
    const auto partition = path.nodes().back().As<uefi::HardDriveNode>();
    if (partition && IsSamePartition(*partition, wanted)) return AppendDevicePath(path, short_path.Subpath(1));
  }
  return Status::kNotFound;
}

Result<Handle> LoadBootImage(const DevicePath& path) {
  Handle image = nullptr;
  const Status status = uefi::Boot().LoadImage(true, uefi::ImageHandle(), path.raw(), nullptr, 0, &image);
  if (status == Status::kSecurityViolation && image) Discard(uefi::Boot().UnloadImage(image));
  TRY(status);
  return image;
}

Result<Handle> FindUsbBootDevice(const DevicePath& path) {
  if (path.empty()) return Status::kNotFound;
  const DevicePathNode node = path.nodes().front();
  if (node.kind() != uefi::NodeKind::kUsbClass && node.kind() != uefi::NodeKind::kUsbWwid) return Status::kNotFound;

  for (Handle device : uefi::LocateHandles<uefi::UsbIoProtocol>()) {
    if (!MatchesUsbDevice(node, *uefi::HandleProtocol<uefi::UsbIoProtocol>(device))) continue;
    for (const auto& user : uefi::OpenProtocolInformation(device, uefi::DiskIoProtocol::kGuid)) {
      if (HasRemovableMediaLoader(user.controller)) return user.controller;
    }
  }
  return Status::kNotFound;
}

Status RepairBootDevice(const DevicePath& path) {
  const Handle device = TRY(LocateDevice<uefi::DevicePathProtocol>(path)).handle;
  auto* health = uefi::HandleProtocol<uefi::DriverHealthProtocol>(device);
  if (!health || !IsManagedByHealthDriver(device) || !uefi::LocateProtocol<uefi::FormBrowser2Protocol>()) {
    return Status::kUnsupported;
  }

  const auto reports = [&](uefi::HealthStatus expected) {
    uefi::HealthStatus status{};
    return IsOk(health->GetHealthStatus(health, device, nullptr, &status, nullptr, nullptr)) && status == expected;
  };
  if (reports(uefi::HealthStatus::kRepairRequired) && IsError(health->Repair(health, device, nullptr, nullptr))) {
    return Status::kUnsupported;
  }
  return reports(uefi::HealthStatus::kHealthy) ? Status::kSuccess : Status::kUnsupported;
}

}  // namespace boot
