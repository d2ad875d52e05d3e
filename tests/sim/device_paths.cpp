#include "tests/sim/device_paths.h"

namespace sim {
namespace {

constexpr uint8_t kHardware = 1;
constexpr uint8_t kAcpi = 2;
constexpr uint8_t kMessaging = 3;
constexpr uint8_t kMedia = 4;
constexpr uint8_t kEnd = 0x7F;
constexpr uint8_t kEndOfPath = 0xFF;

struct NodeHeader {
  uint8_t type;
  uint8_t subtype;
  uint16_t length;
};

}  // namespace

Bytes PathNode(uint8_t type, uint8_t subtype, ByteSpan data) {
  return Join({ValueBytes(NodeHeader{type, subtype, static_cast<uint16_t>(sizeof(NodeHeader) + data.size())}), data});
}

Bytes PciNode(uint8_t device, uint8_t function) { return PathNode(kHardware, 1, MakeBytes({function, device})); }

Bytes VendorNode(const Guid& vendor) { return PathNode(kHardware, 4, ValueBytes(vendor)); }

Bytes GptPartitionNode(uint32_t number, const Guid& signature) {
  constexpr uint64_t kFirstBlock = 2048;
  constexpr uint64_t kBlockCount = 204'800;
  const Bytes gpt_with_guid_signature = MakeBytes({2, 2});
  return PathNode(kMedia, 1,
                  Join({ValueBytes(number), ValueBytes(kFirstBlock), ValueBytes(kBlockCount), ValueBytes(signature),
                        gpt_with_guid_signature}));
}

Bytes FileNode(TextView name) { return PathNode(kMedia, 4, TerminatedBytes(name)); }

Bytes FirmwareFileNode(const Guid& name) { return PathNode(kMedia, 6, ValueBytes(name)); }

Bytes FirmwareVolumeNode(const Guid& name) { return PathNode(kMedia, 7, ValueBytes(name)); }

Bytes MakePath(std::initializer_list<ByteSpan> nodes) { return Join({Join(nodes), PathNode(kEnd, kEndOfPath)}); }

Bytes Extend(ByteSpan path, ByteSpan node) { return MakePath({NodesOf(path.data()), node}); }

Bytes PciPath(uint8_t device, uint8_t function) {
  constexpr uint64_t kFirstRootBridge = 0x0A03'41D0;
  return MakePath({PathNode(kAcpi, 1, ValueBytes(kFirstRootBridge)), PciNode(device, function)});
}

Bytes UsbPath(uint8_t port) { return Extend(PciPath(0x14, 0), PathNode(kMessaging, 5, MakeBytes({port, 0}))); }

Bytes SataPath(uint8_t port) {
  return Extend(PciPath(0x1F, 2), PathNode(kMessaging, 18, MakeBytes({port, 0, 0xFF, 0xFF, 0, 0})));
}

Bytes NvmePath(uint8_t slot) {
  constexpr uint32_t kNamespace = 1;
  return Extend(PciPath(0x1B, slot),
                PathNode(kMessaging, 23, Join({ValueBytes(kNamespace), ValueBytes(uint64_t{slot})})));
}

ByteSpan NodesOf(const void* path) {
  const auto* const start = static_cast<const std::byte*>(path);
  for (size_t size = 0;;) {
    const auto node = Load<NodeHeader>(start + size);
    if (node.type == kEnd && node.subtype == kEndOfPath) return {start, size};
    if (node.length < sizeof node) Fail("a malformed device path was given to the firmware");
    size += node.length;
  }
}

}  // namespace sim
