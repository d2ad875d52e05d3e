#include "boot/options/device_path_text.h"

#include "platform/base/format.h"

namespace boot {
namespace {

using namespace uefi;

Text PartitionText(const HardDriveNode& node) {
  const ByteSpan signature = BytesOf(node.signature);
  switch (node.signature_type) {
    case HardDriveNode::SignatureType::kMbr:
      return Format(u"HD(Part%d,Sig%08X)", node.partition_number, *ReadAt<uint32_t>(signature, 0));
    case HardDriveNode::SignatureType::kGuid:
      return Format(u"HD(Part%d,Sig%g)", node.partition_number, *ReadAt<Guid>(signature, 0));
    default:
      return Format(u"HD(Part%d,MBRType=%02x,SigType=%02x)", node.partition_number, node.partition_format,
                    node.signature_type);
  }
}

Text VendorText(TextView name, const DevicePathNode& node) {
  return Format(u"%s(%g)\\", name, ReadAt<Guid>(node.payload(), 0).value_or({}));
}

Text NodeText(const DevicePathNode& node) {
  constexpr NodeType kUnpackedEnd{0xFF};
  if (node.type() == kUnpackedEnd) return u"|";
  if (node.type() == NodeType::kAcpi || node.type() == NodeType::kEnd) return {};
  if (const auto pci = node.As<PciNode>()) return Format(u"PCI(%X|%X)\\", pci->device, pci->function);
  if (const auto ata = node.As<AtapiNode>()) {
    return Format(u"ATA(%s,%s)\\", ata->secondary ? u"Sec" : u"Pri", ata->slave ? u"Sl" : u"Ma");
  }
  if (const auto scsi = node.As<ScsiNode>()) return Format(u"SCSI(%x,%x)\\", scsi->target, scsi->lun);
  if (const auto usb = node.As<UsbNode>()) return Format(u"USB(%x,%x)\\", usb->parent_port, usb->interface);
  if (const auto partition = node.As<HardDriveNode>()) return PartitionText(*partition);
  if (const auto cd = node.As<CdRomNode>()) return Format(u"CDROM(Entry%x)\\", cd->boot_entry);

  switch (node.kind()) {
    case NodeKind::kPcCard:
      return Format(u"Pccard(Socket %x)\\", ReadAt<uint8_t>(node.payload(), 0).value_or(0));
    case NodeKind::kHardwareVendor:
      return VendorText(u"VenHw", node);
    case NodeKind::kMessagingVendor:
      return VendorText(u"VenMsg", node);
    case NodeKind::kMediaVendor:
      return VendorText(u"VenMedia", node);
    case NodeKind::kFilePath:
      return Format(u"%s\\", TextFromBytes(node.payload()));
    default:
      return Format(u"DevicePath(Type %x, SubType %x)", node.type(), node.subtype());
  }
}

}  // namespace

Text DevicePathToText(const DevicePath& path) {
  Text text;
  for (const DevicePathNode& node : path.nodes()) text += NodeText(node);
  return text;
}

}  // namespace boot
