#include "boot/options/disk_names.h"

#include <algorithm>

#include "boot/options/devices.h"
#include "boot/options/option_lists.h"
#include "boot/options/sata_ports.h"
#include "engine/hii/strings.h"
#include "engine/uefi/controller_name.h"
#include "platform/base/format.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/simple_file_system.h"
#include "strings/boot.h"

namespace boot {
namespace {

using uefi::BlockIoProtocol;
using uefi::Handle;

constexpr size_t kLongestModelName = 100;

bool IsDiskConnection(const DevicePathNode& node) {
  using enum uefi::NodeKind;
  return std::ranges::count(std::array{kAtapi, kUsb, kSata, kNvme, kLegacyDrive}, node.kind()) > 0;
}

// The handles with the protocol on the way from a device to the root, nearest first.
template <typename Protocol>
std::vector<LocatedDevice<Protocol>> Ancestors(Handle device) {
  const DevicePath path = DevicePath::OfHandle(device).value_or({});
  std::vector<LocatedDevice<Protocol>> ancestors;
  for (size_t length = path.nodes().size(); length > 1; --length) {
    if (const auto found = LocateDevice<Protocol>(path.Subpath(0, length - 1))) ancestors.push_back(*found);
  }
  return ancestors;
}

bool IsParentOf(Handle controller, Handle child) {
  for (const Guid& protocol : uefi::ProtocolsPerHandle(controller)) {
    for (const auto& user : uefi::OpenProtocolInformation(controller, protocol)) {
      if ((user.attributes & uefi::kOpenByChildController) && user.controller == child) return true;
    }
  }
  return false;
}

std::optional<Text> AskDriversForName(Handle disk) {
  if (auto name = engine::GetControllerNameByDriver(disk)) return name;
  for (const auto& ancestor : Ancestors<uefi::DevicePathProtocol>(disk)) {
    if (IsParentOf(ancestor.handle, disk)) return engine::GetControllerNameByDriver(ancestor.handle, disk);
  }
  return std::nullopt;
}

std::optional<Text> GetBlockDeviceSizeText(const DevicePath& path) {
  constexpr uint32_t kUnknownBlockSize = 0xFFFF;
  constexpr uint64_t kMegabyte = 1 << 20;
  const auto device = LocateDevice<BlockIoProtocol>(path);
  if (!device) return std::nullopt;
  const uefi::BlockIoMedia& media = *uefi::HandleProtocol<BlockIoProtocol>(GetWholeDiskHandle(device->handle))->media;
  if (!media.media_present || media.block_size == kUnknownBlockSize) return std::nullopt;
  return Format(u" (%dMB) ", (media.last_block + 1) * media.block_size / kMegabyte);
}

std::optional<Text> DecorateHardDriveName(const DevicePath& short_path, TextView description) {
  const Result<DevicePath> path = ExpandHardDrivePath(short_path);
  if (!path) return std::nullopt;
  if (!LocateDevice<uefi::SimpleFileSystemProtocol>(*path))
    return Format(engine::EngineString(str::kDriveNotPresent), description);
  const auto partition = LocateDevice<BlockIoProtocol>(*path);
  if (!partition) return std::nullopt;
  const Handle disk = GetWholeDiskHandle(partition->handle);
  if (disk == partition->handle) return std::nullopt;

  const Text model = GetDiskModelName(disk);
  const uint16_t port = GetSataPortNumber(disk);
  if (port == kM2Port) return Format(u"%s (M.2: %s)", description, model);
  if (port != kUnknownPort) return Format(u"%s (SATA6G_%d: %s)", description, port + 1, model);
  return model.empty() ? Text(description) : Format(u"%s (%s)", description, model);
}

}  // namespace

TextView TrimTrailingBlanks(TextView text) { return text.substr(0, text.find_last_not_of(u' ') + 1); }

std::optional<Text> GetDevicePathSizeText(const DevicePath& path) {
  return std::ranges::any_of(path.nodes(), IsDiskConnection) ? GetBlockDeviceSizeText(path) : std::nullopt;
}

Handle GetWholeDiskHandle(Handle block_device) {
  const auto* own = uefi::HandleProtocol<BlockIoProtocol>(block_device);
  if (!own || !own->media->logical_partition) return block_device;
  for (const auto& ancestor : Ancestors<BlockIoProtocol>(block_device)) {
    if (!ancestor.protocol->media->logical_partition) return ancestor.handle;
  }
  return block_device;
}

Text GetDiskModelName(Handle disk) {
  return Text(TrimTrailingBlanks(AskDriversForName(disk).value_or(Text()).substr(0, kLongestModelName)));
}

void DecorateHardDriveOptions() {
  for (BootOptionRecord& option : BootOptions().options) {
    if (auto name = DecorateHardDriveName(option.path, option.description)) option.description = std::move(*name);
  }
}

}  // namespace boot
