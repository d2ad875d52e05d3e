// The kinds of device-path nodes, and the fixed part of what follows each one's header.
#pragma once

#include <array>

#include "platform/uefi/types.h"

namespace uefi {

enum class NodeType : uint8_t { kHardware = 1, kAcpi = 2, kMessaging = 3, kMedia = 4, kBbs = 5, kEnd = 0x7F };

// The type in the high byte, the subtype in the low one.
enum class NodeKind : uint16_t {
  kPci = 0x0101,
  kPcCard = 0x0102,
  kMemoryMapped = 0x0103,
  kHardwareVendor = 0x0104,
  kController = 0x0105,
  kAcpi = 0x0201,
  kExpandedAcpi = 0x0202,
  kAcpiAdr = 0x0203,
  kAtapi = 0x0301,
  kScsi = 0x0302,
  kFibreChannel = 0x0303,
  kIeee1394 = 0x0304,
  kUsb = 0x0305,
  kI2o = 0x0306,
  kInfiniBand = 0x0309,
  kMessagingVendor = 0x030A,
  kMacAddress = 0x030B,
  kIpv4 = 0x030C,
  kIpv6 = 0x030D,
  kUart = 0x030E,
  kUsbClass = 0x030F,
  kUsbWwid = 0x0310,
  kLogicalUnit = 0x0311,
  kSata = 0x0312,
  kIscsi = 0x0313,
  kNvme = 0x0317,
  kUri = 0x0318,
  kHardDrive = 0x0401,
  kCdRom = 0x0402,
  kMediaVendor = 0x0403,
  kFilePath = 0x0404,
  kMediaProtocol = 0x0405,
  kFirmwareFile = 0x0406,
  kFirmwareVolume = 0x0407,
  kBbs = 0x0501,
  kLegacyDrive = 0x0509,
  kEndOfInstance = 0x7F01,
  kEnd = 0x7FFF,
};

constexpr NodeKind MakeNodeKind(NodeType type, uint8_t subtype) {
  return static_cast<NodeKind>(static_cast<uint8_t>(type) << 8 | subtype);
}

struct [[gnu::packed]] PciNode {
  static constexpr NodeKind kKind = NodeKind::kPci;
  uint8_t function, device;
};

struct [[gnu::packed]] MemoryMappedNode {
  static constexpr NodeKind kKind = NodeKind::kMemoryMapped;
  MemoryType memory_type;
  PhysicalAddress start, end;
};

template <NodeKind kNodeKind>
struct [[gnu::packed]] GuidNode {
  static constexpr NodeKind kKind = kNodeKind;
  Guid guid;
};
using HardwareVendorNode = GuidNode<NodeKind::kHardwareVendor>;
using MessagingVendorNode = GuidNode<NodeKind::kMessagingVendor>;
using MediaVendorNode = GuidNode<NodeKind::kMediaVendor>;
using FirmwareFileNode = GuidNode<NodeKind::kFirmwareFile>;
using FirmwareVolumeNode = GuidNode<NodeKind::kFirmwareVolume>;

struct [[gnu::packed]] ControllerNode {
  static constexpr NodeKind kKind = NodeKind::kController;
  uint32_t number;
};

struct [[gnu::packed]] AcpiNode {
  static constexpr NodeKind kKind = NodeKind::kAcpi;
  uint32_t hid, uid;
};

// The compressed form of the id "PNPxxxx".
constexpr uint32_t PnpId(uint16_t product) { return uint32_t{product} << 16 | 0x41D0; }

struct [[gnu::packed]] AtapiNode {
  static constexpr NodeKind kKind = NodeKind::kAtapi;
  uint8_t secondary, slave;
  uint16_t lun;
};

struct [[gnu::packed]] ScsiNode {
  static constexpr NodeKind kKind = NodeKind::kScsi;
  uint16_t target, lun;
};

struct [[gnu::packed]] UsbNode {
  static constexpr NodeKind kKind = NodeKind::kUsb;
  uint8_t parent_port, interface;
};

struct [[gnu::packed]] MacAddressNode {
  static constexpr NodeKind kKind = NodeKind::kMacAddress;
  std::array<uint8_t, 32> address;
  uint8_t interface_type;
};

struct [[gnu::packed]] UsbClassNode {
  static constexpr NodeKind kKind = NodeKind::kUsbClass;
  uint16_t vendor_id, product_id;
  uint8_t device_class, device_subclass, device_protocol;
};

// The serial number follows, in UTF-16 without a terminator.
struct [[gnu::packed]] UsbWwidNode {
  static constexpr NodeKind kKind = NodeKind::kUsbWwid;
  uint16_t interface, vendor_id, product_id;
};

struct [[gnu::packed]] LogicalUnitNode {
  static constexpr NodeKind kKind = NodeKind::kLogicalUnit;
  uint8_t lun;
};

struct [[gnu::packed]] SataNode {
  static constexpr NodeKind kKind = NodeKind::kSata;
  uint16_t port, multiplier_port, lun;
};

struct [[gnu::packed]] NvmeNode {
  static constexpr NodeKind kKind = NodeKind::kNvme;
  uint32_t namespace_id;
  uint64_t eui64;
};

struct [[gnu::packed]] HardDriveNode {
  static constexpr NodeKind kKind = NodeKind::kHardDrive;
  enum class SignatureType : uint8_t { kNone = 0, kMbr = 1, kGuid = 2 };

  uint32_t partition_number;
  uint64_t partition_start, partition_size;
  std::array<uint8_t, 16> signature;
  uint8_t partition_format;
  SignatureType signature_type;
};
static_assert(sizeof(HardDriveNode) == 38);

struct [[gnu::packed]] CdRomNode {
  static constexpr NodeKind kKind = NodeKind::kCdRom;
  uint32_t boot_entry;
  uint64_t partition_start, partition_size;
};

// A terminated ASCII description follows.
struct [[gnu::packed]] BbsNode {
  static constexpr NodeKind kKind = NodeKind::kBbs;
  uint16_t device_type, status_flags;
};

// A drive that is reached through its option ROM's real-mode services.
struct [[gnu::packed]] LegacyDriveNode {
  static constexpr NodeKind kKind = NodeKind::kLegacyDrive;
  uint8_t bus, device, function;
  uint64_t drive_number;
};

}  // namespace uefi
