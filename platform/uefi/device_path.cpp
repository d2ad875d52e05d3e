#include "platform/uefi/device_path.h"

#include <algorithm>
#include <limits>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/protocols.h"

inline namespace platform {
namespace {

using Header = uefi::DevicePathProtocol;
using uefi::NodeKind;

constexpr Header MakeHeader(NodeKind kind, size_t payload_size) {
  const auto code = static_cast<uint16_t>(kind);
  return {static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code),
          static_cast<uint16_t>(sizeof(Header) + payload_size)};
}

constexpr Header kEndNode = MakeHeader(NodeKind::kEnd, 0);

constexpr bool IsEnd(const Header& header) {
  return header.type == kEndNode.type && header.subtype == kEndNode.subtype;
}

template <typename... Records>
constexpr size_t PayloadSizeAmong(NodeKind kind) {
  return ((kind == Records::kKind ? sizeof(Records) : 0) + ...);
}

// The firmware's drivers read these fields without looking at the node's length.
constexpr size_t SmallestPayload(NodeKind kind) {
  using namespace uefi;
  return PayloadSizeAmong<PciNode, MemoryMappedNode, HardwareVendorNode, ControllerNode, AcpiNode, AtapiNode, ScsiNode,
                          UsbNode, MessagingVendorNode, MacAddressNode, UsbClassNode, UsbWwidNode, LogicalUnitNode,
                          SataNode, NvmeNode, HardDriveNode, CdRomNode, MediaVendorNode, FirmwareFileNode,
                          FirmwareVolumeNode, BbsNode>(kind);
}

// The bytes of the nodes before the end node, or before the node that stops the walk.
ByteSpan RawNodes(const Header* path) {
  const auto* start = reinterpret_cast<const std::byte*>(path);
  size_t size = 0;
  for (const Header* node = path; !IsEnd(*node) && node->type != 0 && node->length >= sizeof(Header);
       node = reinterpret_cast<const Header*>(start + size)) {
    size += node->length;
  }
  return {start, size};
}

}  // namespace

DevicePath::DevicePath() : bytes_(Copy(BytesOf(kEndNode))) {}

Result<DevicePath> DevicePath::Parse(ByteSpan bytes) {
  ByteReader in(bytes);
  while (const auto header = in.Read<Header>()) {
    if (header->length < sizeof(Header)) break;
    if (IsEnd(*header)) {
      if (header->length != sizeof(Header)) break;
      DevicePath path;
      path.bytes_ = Copy(bytes.first(in.position()));
      return path;
    }
    const size_t payload_size = header->length - sizeof(Header);
    const NodeKind kind = uefi::MakeNodeKind(static_cast<uefi::NodeType>(header->type), header->subtype);
    if (payload_size < SmallestPayload(kind) || IsError(in.Skip(payload_size))) break;
  }
  return Status::kInvalidParameter;
}

DevicePath DevicePath::FromRaw(const Header* path) {
  DevicePath copy;
  if (path != nullptr) copy.InsertBeforeEnd(RawNodes(path));
  return copy;
}

Result<DevicePath> DevicePath::OfHandle(uefi::Handle handle) {
  const auto* path = uefi::HandleProtocol<Header>(handle);
  if (path == nullptr) return Status::kUnsupported;
  return FromRaw(path);
}

std::vector<DevicePathNode> DevicePath::nodes() const& {
  std::vector<DevicePathNode> nodes;
  for (ByteReader in(WithoutEnd()); !in.empty();) nodes.emplace_back(*in.Take(in.Peek<Header>()->length));
  return nodes;
}

bool DevicePath::Contains(NodeKind kind) const {
  const auto all = nodes();
  return std::any_of(all.begin(), all.end(), [kind](const DevicePathNode& node) { return node.kind() == kind; });
}

bool DevicePath::StartsWith(const DevicePath& prefix) const {
  const ByteSpan head = prefix.WithoutEnd();
  return prefix.size() <= size() && Equal(bytes().first(head.size()), head);
}

DevicePath DevicePath::Subpath(size_t first, size_t count) const {
  const auto all = nodes();
  DevicePath part;
  for (size_t i = first; i < all.size() && i - first < count; ++i) part.InsertBeforeEnd(all[i].bytes());
  return part;
}

DevicePath& DevicePath::Append(const DevicePath& tail) {
  InsertBeforeEnd(Copy(tail.WithoutEnd()));  // The tail may be this very path.
  return *this;
}

DevicePath& DevicePath::Append(NodeKind kind, ByteSpan payload) {
  CHECK(payload.size() <= std::numeric_limits<uint16_t>::max() - sizeof(Header));
  InsertBeforeEnd(ByteWriter().Write(MakeHeader(kind, payload.size())).Append(payload).bytes());
  return *this;
}

void DevicePath::InsertBeforeEnd(ByteSpan nodes) {
  bytes_.insert(bytes_.end() - sizeof(Header), nodes.begin(), nodes.end());
}

size_t DevicePathSize(const Header* path) {
  if (path == nullptr) return 0;
  const ByteSpan nodes = RawNodes(path);
  const bool ended = IsEnd(*reinterpret_cast<const Header*>(nodes.data() + nodes.size()));
  return nodes.size() + (ended ? sizeof(Header) : 0);
}

DevicePath FileDevicePath(uefi::Handle device, TextView file_name) {
  constexpr size_t kLongestName = (std::numeric_limits<uint16_t>::max() - sizeof(Header)) / sizeof(char16_t) - 1;
  DevicePath path = DevicePath::OfHandle(device).value_or({});
  path.Append(NodeKind::kFilePath, ByteWriter().WriteTerminatedText(file_name.substr(0, kLongestName)).bytes());
  return path;
}

}  // namespace platform
