// Device paths as checked values: a DevicePath always consists of whole nodes and ends with the end node.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/guid.h"
#include "platform/base/text.h"
#include "platform/uefi/device_path_nodes.h"

inline namespace platform {

// One node of a path, which it borrows.
class DevicePathNode {
 public:
  explicit DevicePathNode(ByteSpan bytes) : bytes_(bytes) {}

  uefi::NodeKind kind() const { return uefi::MakeNodeKind(type(), subtype()); }
  uefi::NodeType type() const { return static_cast<uefi::NodeType>(bytes_[0]); }
  uint8_t subtype() const { return static_cast<uint8_t>(bytes_[1]); }

  ByteSpan bytes() const { return bytes_; }
  // What follows the four-byte header.
  ByteSpan payload() const { return bytes_.subspan(sizeof(uefi::DevicePathProtocol)); }

  // The payload as one of the records of device_path_nodes.h, when the node is of that kind.
  template <typename Record>
  std::optional<Record> As() const {
    const auto record = ReadAt<Record>(payload(), 0);
    if (kind() != Record::kKind || !record) return std::nullopt;
    return *record;
  }

  friend bool operator==(const DevicePathNode& a, const DevicePathNode& b) { return Equal(a.bytes_, b.bytes_); }

 private:
  ByteSpan bytes_;
};

class DevicePath {
 public:
  // The lone end node.
  DevicePath();

  // The first path in outside bytes; size() tells where it ended. Status::kInvalidParameter for a node that is under
  // four bytes, shorter than its kind needs or past the end, and when there is no end node.
  static Result<DevicePath> Parse(ByteSpan bytes);

  // A copy of a path that the firmware handed us; null gives the empty path.
  static DevicePath FromRaw(const uefi::DevicePathProtocol* path);

  // The path of a handle, or Status::kUnsupported when it has none.
  static Result<DevicePath> OfHandle(uefi::Handle handle);

  bool empty() const { return size() == sizeof(uefi::DevicePathProtocol); }
  // In bytes, with the end node.
  size_t size() const { return bytes_.size(); }
  ByteSpan bytes() const { return bytes_; }
  const uefi::DevicePathProtocol* raw() const {
    return reinterpret_cast<const uefi::DevicePathProtocol*>(bytes_.data());
  }

  // Every node before the final end node. They borrow from this path.
  std::vector<DevicePathNode> nodes() const&;
  std::vector<DevicePathNode> nodes() const&& = delete;

  // The first node of a record's kind.
  template <typename Record>
  std::optional<Record> Find() const {
    for (const DevicePathNode& node : nodes()) {
      if (const auto record = node.As<Record>()) return record;
    }
    return std::nullopt;
  }
  bool Contains(uefi::NodeKind kind) const;
  bool StartsWith(const DevicePath& prefix) const;

  // The path of `count` nodes from node `first` on, as far as there are any.
  DevicePath Subpath(size_t first, size_t count = SIZE_MAX) const;

  DevicePath& Append(const DevicePath& tail);
  DevicePath& Append(uefi::NodeKind kind, ByteSpan payload);
  template <typename Record>
    requires requires { Record::kKind; }
  DevicePath& Append(const Record& record) {
    return Append(Record::kKind, BytesOf(record));
  }

  friend bool operator==(const DevicePath& a, const DevicePath& b) { return Equal(a.bytes_, b.bytes_); }

 private:
  ByteSpan WithoutEnd() const { return bytes().first(size() - sizeof(uefi::DevicePathProtocol)); }
  void InsertBeforeEnd(ByteSpan nodes);

  Bytes bytes_;
};

// The size of a path that the firmware handed us, with its end node; 0 for null. A node of type 0 or too short to hold
// its header stops the count, which then has no end node in it.
size_t DevicePathSize(const uefi::DevicePathProtocol* path);

inline DevicePath AppendDevicePath(DevicePath head, const DevicePath& tail) { return std::move(head.Append(tail)); }

// The path of a file on a device; with a null handle, the file node alone.
DevicePath FileDevicePath(uefi::Handle device, TextView file_name);

}  // namespace platform
