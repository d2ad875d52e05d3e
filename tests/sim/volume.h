// A simulated drive with one FAT-like volume, which a test plugs in, fills, and reads back.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/uefi/block_io.h"
#include "platform/uefi/disk_io.h"
#include "platform/uefi/simple_file_system.h"
#include "tests/sim/binding.h"
#include "tests/sim/support.h"

namespace sim {

//   sim::Volume stick(sim::Bus::kUsb, u"STICK");
//   stick.Write(u"\\EFI\\BOOT\\BOOTX64.EFI", "MZ");
//
// Names compare without regard to case, and directories list in the order of creation. The drive's handle carries a
// device path, Block I/O, Disk I/O and the file system. A volume must go before the Firmware does.
enum class Bus { kUsb, kSata, kNvme };

class Volume {
 public:
  explicit Volume(Bus bus = Bus::kUsb, TextView volume_label = u"", uint8_t port = 0);
  explicit Volume(Bytes device_path, TextView volume_label = u"", bool removable = true);
  ~Volume();

  // These go behind the product's back: they make missing directories and ignore the faults below.
  void Write(TextView path, ByteSpan contents, uint64_t attributes = uefi::kFileArchive);
  void Write(TextView path, std::string_view contents);
  void MakeDirectory(TextView path);
  std::optional<Bytes> Read(TextView path) const;
  bool Exists(TextView path) const { return Find(root_, path) != nullptr; }
  std::vector<Text> List(TextView directory = u"\\") const;

  // Pulling removes the handle; files that are still open then answer "no media".
  void Pull();
  void Plug();

  uefi::Handle handle() const { return handle_; }
  const Bytes& device_path() const { return device_path_; }
  Bytes PathTo(TextView file) const;
  size_t open_files() const { return open_files_.size(); }

  Text label;
  bool read_only = false;
  uint64_t capacity = uint64_t{256} << 20;  // A write beyond it writes nothing and answers "volume full".
  Status read_status = Status::kSuccess;    // An error here is the answer to every read of a file's contents.
  Status write_status = Status::kSuccess;
  Bytes raw;  // What Block I/O and Disk I/O see; zeros beyond its end. The files are not in it.
  // Called at each read of a file or of a directory's entries, before the media is looked at: a test can pull the
  // drive there, half way through.
  std::function<void()> before_read;
  std::function<void()> before_write;  // The same at each write of a file.

 private:
  struct Node;
  class OpenFile;
  using NodeRef = std::shared_ptr<Node>;

  NodeRef Find(NodeRef start, TextView path) const;
  NodeRef Make(TextView path, uint64_t attributes);
  uint64_t FreeSpace() const;
  uefi::FileProtocol* Open(NodeRef node, bool writable);

  Status OpenVolume(uefi::FileProtocol** root);
  Status ReadDisk(uint32_t media_id, uint64_t offset, size_t size, void* buffer);
  Status WriteDisk(uint32_t media_id, uint64_t offset, size_t size, const void* buffer);
  Status ReadBlocks(uint32_t media_id, uint64_t lba, size_t size, void* buffer);
  Status WriteBlocks(uint32_t media_id, uint64_t lba, size_t size, const void* buffer);
  Status CheckRange(uint32_t media_id, uint64_t offset, size_t size) const;

  Interface<uefi::SimpleFileSystemProtocol> file_system_{this};
  Interface<uefi::BlockIoProtocol> block_io_{this};
  Interface<uefi::DiskIoProtocol> disk_io_{this};
  uefi::BlockIoMedia media_{};
  Bytes device_path_;
  uefi::Handle handle_ = nullptr;
  NodeRef root_;
  std::list<std::unique_ptr<OpenFile>> open_files_;
};

}  // namespace sim
