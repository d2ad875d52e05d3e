#include "boot/options/legacy_names.h"

#include "boot/options/disk_names.h"
#include "engine/hii/strings.h"
#include "platform/base/byte_reader.h"
#include "platform/base/format.h"
#include "platform/base/hardware.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/sata_bus.h"
#include "strings/boot.h"

namespace boot {
namespace {

using engine::EngineString;
using uefi::NodeKind;

constexpr size_t kLongestName = 50;

// A connection that is named by one number from its node.
struct NumberedConnection {
  NodeKind kind;
  uefi::StringId format;
  size_t offset = 0;
  size_t width = 0;
};
constexpr NumberedConnection kNumberedConnections[] = {
    {NodeKind::kIeee1394, str::kIeee1394Device},
    {NodeKind::kUsb, str::kUsbPortDevice, 0, 1},             // The parent's port.
    {NodeKind::kI2o, str::kI2oDevice, 0, 4},                 // The target id.
    {NodeKind::kInfiniBand, str::kInfiniBandDevice, 36, 8},  // The device id.
    {NodeKind::kMessagingVendor, str::kVendorDevice},
    {NodeKind::kIpv4, str::kIpv4Device, 8, 2},                // The local port.
    {NodeKind::kIpv6, str::kIpv6Device, 32, 2},               // The local port.
    {NodeKind::kUart, str::kUartDevice, 4, 8},                // The baud rate.
    {NodeKind::kLogicalUnit, str::kLogicalUnitDevice, 0, 1},  // The unit.
    {NodeKind::kSata, str::kSataPortDevice, 0, 2},            // The adapter's port.
    {NodeKind::kIscsi, str::kIscsiDevice, 4, 8},              // The unit.
};

// 0 when the node is too short.
uint64_t ReadField(const DevicePathNode& node, size_t offset, size_t width) {
  ByteReader in(node.payload());
  return IsOk(in.Skip(offset)) ? in.ReadUnsigned(width).value_or(0) : 0;
}

// The BBS table has the floppy first, then the master and the slave of each channel.
bool IsSataDrive(size_t bbs_index, std::span<const uefi::HddInfo> hdds) {
  constexpr uint16_t kSataSpeeds = 0x0006;
  const size_t drive = bbs_index - 1;
  if (drive / 2 >= hdds.size()) return false;
  const uint16_t capabilities = hdds[drive / 2].identify[drive % 2][uefi::kSataCapabilitiesWord];
  return capabilities != uefi::kNoSataCapabilities && (capabilities & kSataSpeeds) != 0;
}

std::optional<Text> AtaText(const uefi::AtapiNode& node, bool sata) {
  constexpr uefi::StringId kPositions[] = {str::kPrimaryMaster, str::kPrimarySlave, str::kSecondaryMaster,
                                           str::kSecondarySlave};
  const size_t position = 2 * node.secondary + node.slave;
  if (sata) return Format(EngineString(str::kSataDrive), position);
  return position < std::size(kPositions) ? std::optional(EngineString(kPositions[position])) : std::nullopt;
}

Text UsbClassText(uint8_t device_class) {
  constexpr uint8_t kPhysical = 5, kMassStorage = 8;
  const uefi::StringId format = device_class == kPhysical      ? str::kUsbPhysicalDevice
                                : device_class == kMassStorage ? str::kUsbMassStorageDevice
                                                               : str::kUsbClassDevice;
  return Format(EngineString(format), device_class);
}

Text MacText(const uefi::MacAddressNode& node) {
  const auto& mac = node.address;
  const Text address = Format(u"%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
  return Format(EngineString(str::kMacDevice), address);
}

std::optional<Text> ConnectionText(const DevicePathNode& node, bool sata) {
  if (const auto ata = node.As<uefi::AtapiNode>()) return AtaText(*ata, sata);
  if (const auto scsi = node.As<uefi::ScsiNode>()) {
    return Format(EngineString(str::kScsiDevice), scsi->target, scsi->lun);
  }
  if (const auto usb = node.As<uefi::UsbClassNode>()) return UsbClassText(usb->device_class);
  if (const auto mac = node.As<uefi::MacAddressNode>()) return MacText(*mac);
  if (node.kind() == NodeKind::kFibreChannel) {
    constexpr size_t kNameOffset = 4, kLunOffset = 12;
    return Format(EngineString(str::kFibreChannelDevice), ReadField(node, kNameOffset, sizeof(uint64_t)),
                  ReadField(node, kLunOffset, sizeof(uint64_t)));
  }
  for (const auto& [kind, format, offset, width] : kNumberedConnections) {
    if (node.kind() == kind) return Format(EngineString(format), ReadField(node, offset, width));
  }
  return std::nullopt;
}

Text TypeText(uefi::BbsType type) {
  using enum uefi::BbsType;
  constexpr std::pair<uefi::BbsType, uefi::StringId> kTypes[] = {
      {kFloppy, str::kBbsFloppy}, {kHardDisk, str::kBbsHardDisk}, {kCdRom, str::kBbsCdRom},
      {kUsb, str::kBbsUsb},       {kNetwork, str::kBbsNetwork},   {kBootVector, str::kBbsBootVector},
  };
  for (const auto& [known, name] : kTypes) {
    if (type == known) return EngineString(name);
  }
  return EngineString(str::kUnknownDevice);
}

std::optional<Text> ReadDescription(const uefi::BbsEntry& device) {
  constexpr uint64_t kParagraphSize = 16;
  const uint64_t address = device.description_segment * kParagraphSize + device.description_offset;
  if (address == 0) return std::nullopt;
  Text description;
  while (description.size() < kLongestName) {
    const uint8_t character = GetHardware().ReadRegister8(address + description.size());
    if (character == 0) break;
    description += character;
  }
  return description;
}

// A drive that only an option ROM knows has no handle of its own, but may have a Block I/O that calls the ROM.
Result<DevicePath> FindDevicePath(const uefi::BbsEntry& device) {
  auto own = DevicePath::OfHandle(device.device_handle);
  if (own || device.type == uefi::BbsType::kCdRom) return own;
  for (uefi::Handle handle : uefi::LocateHandles<uefi::BlockIoProtocol>()) {
    const DevicePath path = DevicePath::OfHandle(handle).value_or({});
    const auto drive = path.Find<uefi::LegacyDriveNode>();
    if (drive && drive->bus == device.bus && drive->device == device.device && drive->function == device.function &&
        drive->drive_number == device.drive_number) {
      return path;
    }
  }
  return Status::kNotFound;
}

}  // namespace

Text GetLegacyDeviceName(const BbsInfo& bbs, size_t bbs_index) {
  const uefi::BbsEntry& device = bbs.devices[bbs_index];
  std::optional<Text> name = ReadDescription(device);
  if (!name) {
    const DevicePath path = DevicePath::OfHandle(device.device_handle).value_or({});
    const Text connection = GetLegacyDeviceText(path, bbs_index, bbs.hdds).value_or(EngineString(str::kUnknownDevice));
    name = Format(u"%s %s", connection, TypeText(device.type)).substr(0, kLongestName);
  }
  const auto size = GetDevicePathSizeText(FindDevicePath(device).value_or({}));
  return size ? Format(u"%s %s ", TrimTrailingBlanks(*name), *size) : *name;
}

std::optional<Text> GetLegacyDeviceText(const DevicePath& device, size_t bbs_index,
                                        std::span<const uefi::HddInfo> hdds) {
  std::optional<Text> text;
  for (const DevicePathNode& node : device.nodes()) {
    if (const auto connection = ConnectionText(node, IsSataDrive(bbs_index, hdds))) text = connection;
  }
  return text;
}

}  // namespace boot
