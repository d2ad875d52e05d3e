// Device paths as plain bytes. They are built here without the product's own code, so that tests can judge that code.
#pragma once

#include "platform/uefi/types.h"
#include "tests/sim/support.h"

namespace sim {

Bytes PathNode(uint8_t type, uint8_t subtype, ByteSpan data = {});
Bytes PciNode(uint8_t device, uint8_t function);
Bytes VendorNode(const Guid& vendor);
Bytes GptPartitionNode(uint32_t number, const Guid& signature);
Bytes FileNode(TextView name);
Bytes FirmwareFileNode(const Guid& name);
Bytes FirmwareVolumeNode(const Guid& name);

// These return whole paths, with their end node.
Bytes MakePath(std::initializer_list<ByteSpan> nodes);
Bytes Extend(ByteSpan path, ByteSpan node);
Bytes PciPath(uint8_t device, uint8_t function);
Bytes UsbPath(uint8_t port);
Bytes SataPath(uint8_t port);
Bytes NvmePath(uint8_t slot);

// The nodes of a path, without its end node.
ByteSpan NodesOf(const void* path);

inline uefi::DevicePathProtocol* AsProtocol(const Bytes& path) {
  return reinterpret_cast<uefi::DevicePathProtocol*>(const_cast<std::byte*>(path.data()));
}

}  // namespace sim
