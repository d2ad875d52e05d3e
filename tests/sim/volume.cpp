#include "tests/sim/volume.h"

#include <algorithm>
#include <cstring>

#include "tests/sim/device_paths.h"
#include "tests/sim/firmware.h"

namespace sim {
namespace {

constexpr uint32_t kBlockSize = 512;

Bytes DrivePath(Bus bus, uint8_t port) {
  switch (bus) {
    case Bus::kUsb:
      return UsbPath(port);
    case Bus::kSata:
      return SataPath(port);
    case Bus::kNvme:
      return NvmePath(port);
  }
  Fail("no such bus");
}

template <class Record>
Status AnswerWithName(Record record, TextView name, size_t* size, void* buffer) {
  record.size = sizeof record + TerminatedBytes(name).size();
  return Answer(Join({ValueBytes(record), TerminatedBytes(name)}), size, buffer);
}

}  // namespace

struct Volume::Node {
  bool is_directory() const { return attributes & uefi::kFileDirectory; }

  NodeRef Child(TextView wanted) const {
    for (const NodeRef& child : children) {
      if (EqualIgnoringCase(child->name, wanted)) return child;
    }
    return nullptr;
  }

  uint64_t UsedSpace() const {
    uint64_t used = contents.size();
    for (const NodeRef& child : children) used += child->UsedSpace();
    return used;
  }

  static NodeRef Add(const NodeRef& directory, TextView name, uint64_t attributes) {
    NodeRef node = directory->children.emplace_back(std::make_shared<Node>());
    node->name = name;
    node->attributes = attributes;
    node->modified = Machine().rtc.Now();
    node->parent = directory;
    return node;
  }

  Text name;
  uint64_t attributes = uefi::kFileDirectory;
  uefi::Time modified{};
  Bytes contents;
  std::weak_ptr<Node> parent;
  std::vector<NodeRef> children;
};

class Volume::OpenFile {
 public:
  OpenFile(Volume& volume, NodeRef node, bool writable)
      : volume_(volume), node_(std::move(node)), writable_(writable), media_id_(volume.media_.media_id) {
    protocol.revision = uefi::FileProtocol::kRevision;
    protocol.Open = kMethod<&OpenFile::Open>;
    protocol.Close = kMethod<&OpenFile::Close>;
    protocol.Delete = kMethod<&OpenFile::Delete>;
    protocol.Read = kMethod<&OpenFile::Read>;
    protocol.Write = kMethod<&OpenFile::Write>;
    protocol.GetPosition = kMethod<&OpenFile::GetPosition>;
    protocol.SetPosition = kMethod<&OpenFile::SetPosition>;
    protocol.GetInfo = kMethod<&OpenFile::GetInfo>;
    protocol.SetInfo = kMethod<&OpenFile::SetInfo>;
    protocol.Flush = kMethod<&OpenFile::Flush>;
  }

  Interface<uefi::FileProtocol> protocol{this};

 private:
  Status CheckMedia() const {
    if (!volume_.handle_) return Status::kNoMedia;
    return media_id_ == volume_.media_.media_id ? Status::kSuccess : Status::kMediaChanged;
  }

  Status CheckWritable() const {
    TRY(CheckMedia());
    if (volume_.read_only) return Status::kWriteProtected;
    return writable_ ? volume_.write_status : Status::kAccessDenied;
  }

  Status Open(uefi::FileProtocol** opened, const char16_t* name, uint64_t mode, uint64_t attributes) {
    constexpr uint64_t kReadWrite = uefi::kFileModeRead | uefi::kFileModeWrite;
    const bool create = mode == (kReadWrite | uefi::kFileModeCreate);
    const bool writable = create || mode == kReadWrite;
    if (!opened || !name || (!writable && mode != uefi::kFileModeRead)) return Status::kInvalidParameter;
    TRY(CheckMedia());
    if (writable && volume_.read_only) return Status::kWriteProtected;

    NodeRef node = volume_.Find(node_, name);
    if (!node && create) node = TRY(Create(name, attributes));
    if (!node) return Status::kNotFound;
    if (writable && !node->is_directory() && (node->attributes & uefi::kFileReadOnly)) return Status::kAccessDenied;
    *opened = volume_.Open(node, writable);
    return Status::kSuccess;
  }

  Result<NodeRef> Create(TextView path, uint64_t attributes) {
    const size_t name_start = path.rfind(u'\\') + 1;
    const TextView name = path.substr(name_start);
    if (name.empty() || name.find_first_of(u"\"*/:<>?|") != TextView::npos) return Status::kInvalidParameter;
    const NodeRef directory = volume_.Find(node_, path.substr(0, name_start));
    if (!directory || !directory->is_directory()) return Status::kNotFound;
    return Node::Add(directory, name, attributes & uefi::kFileDirectory ? attributes : attributes | uefi::kFileArchive);
  }

  Status Close() {
    volume_.open_files_.remove_if([this](const auto& file) { return file.get() == this; });
    return Status::kSuccess;
  }

  Status Delete() {
    const NodeRef parent = node_->parent.lock();
    const bool allowed = !IsError(CheckMedia()) && writable_ && parent && node_->children.empty();
    if (allowed) std::erase(parent->children, node_);
    Discard(Close());
    return allowed ? Status::kSuccess : Status::kWarnDeleteFailure;
  }

  Status Read(size_t* size, void* buffer) {
    if (volume_.before_read) volume_.before_read();
    TRY(CheckMedia());
    if (node_->is_directory()) return ReadEntry(size, buffer);
    TRY(volume_.read_status);
    if (position_ > node_->contents.size()) return Status::kDeviceError;
    *size = std::min(*size, node_->contents.size() - position_);
    std::copy_n(node_->contents.begin() + position_, *size, static_cast<std::byte*>(buffer));
    position_ += *size;
    return Status::kSuccess;
  }

  // As on FAT, every directory but the root begins with "." and "..".
  Status ReadEntry(size_t* size, void* buffer) {
    const size_t dots = node_ == volume_.root_ ? 0 : 2;
    if (position_ >= dots + node_->children.size()) {
      *size = 0;
      return Status::kSuccess;
    }
    const Node& entry = position_ < dots ? *node_ : *node_->children[position_ - dots];
    TRY(Describe(entry, position_ < dots ? Text(position_ + 1, u'.') : entry.name, size, buffer));
    ++position_;
    return Status::kSuccess;
  }

  // As the platform's FAT driver does, a write that does not fit writes nothing: the file keeps its size, and its
  // clusters stay free.
  Status Write(size_t* size, const void* buffer) {
    if (volume_.before_write) volume_.before_write();
    if (node_->is_directory()) return Status::kUnsupported;
    const size_t wanted = std::exchange(*size, 0);
    TRY(CheckWritable());
    TRY(Resize(std::max(node_->contents.size(), position_ + wanted)));
    std::copy_n(static_cast<const std::byte*>(buffer), wanted, node_->contents.begin() + position_);
    position_ += wanted;
    *size = wanted;
    return Status::kSuccess;
  }

  Status Resize(uint64_t size) {
    if (size > node_->contents.size() + volume_.FreeSpace()) return Status::kVolumeFull;
    node_->contents.resize(size);
    node_->modified = Machine().rtc.Now();
    return Status::kSuccess;
  }

  Status GetPosition(uint64_t* position) {
    if (node_->is_directory()) return Status::kUnsupported;
    *position = position_;
    return Status::kSuccess;
  }

  Status SetPosition(uint64_t position) {
    if (node_->is_directory() && position != 0) return Status::kUnsupported;
    position_ = position == uefi::kEndOfFilePosition ? node_->contents.size() : position;
    return Status::kSuccess;
  }

  static Status Describe(const Node& node, TextView name, size_t* size, void* buffer) {
    uefi::FileInfo info{};
    info.file_size = node.contents.size();
    info.physical_size = (info.file_size + kBlockSize - 1) / kBlockSize * kBlockSize;
    info.create_time = info.last_access_time = info.modification_time = node.modified;
    info.attribute = node.attributes;
    return AnswerWithName(info, name, size, buffer);
  }

  Status GetInfo(const Guid* type, size_t* size, void* buffer) {
    TRY(CheckMedia());
    if (*type == uefi::FileInfo::kGuid) return Describe(*node_, node_->name, size, buffer);
    if (*type == uefi::kVolumeLabelInfoGuid) return Answer(TerminatedBytes(volume_.label), size, buffer);
    if (*type != uefi::FileSystemInfo::kGuid) return Status::kUnsupported;
    uefi::FileSystemInfo info{};
    info.read_only = volume_.read_only;
    info.volume_size = volume_.capacity;
    info.free_space = volume_.FreeSpace();
    info.block_size = kBlockSize;
    return AnswerWithName(info, volume_.label, size, buffer);
  }

  // A file's size and name can be changed: the size is how one is truncated, the name how one is renamed within its
  // folder. As on FAT, a name that another entry of the folder has is refused.
  Status SetInfo(const Guid* type, size_t size, const void* buffer) {
    if (*type != uefi::FileInfo::kGuid) return Status::kUnsupported;
    const auto info = Load<uefi::FileInfo>(buffer);
    if (size <= sizeof info || info.size <= sizeof info || info.size > size) return Status::kBadBufferSize;
    TRY(CheckWritable());
    const Text name =
        TextFromBytes(BytesAt(static_cast<const std::byte*>(buffer) + sizeof info, info.size - sizeof info));
    if (name != node_->name) TRY(Rename(name));
    return Resize(info.file_size);
  }

  Status Rename(TextView name) {
    const NodeRef parent = node_->parent.lock();
    if (!parent || name.empty() || name.find_first_of(u"\\\"*/:<>?|") != TextView::npos) {
      return Status::kInvalidParameter;
    }
    if (const NodeRef other = parent->Child(name); other && other != node_) return Status::kAccessDenied;
    node_->name = name;
    return Status::kSuccess;
  }

  Status Flush() { return CheckWritable(); }

  Volume& volume_;
  const NodeRef node_;
  const bool writable_;
  const uint32_t media_id_;
  size_t position_ = 0;
};

Volume::Volume(Bus bus, TextView volume_label, uint8_t port)
    : Volume(DrivePath(bus, port), volume_label, bus == Bus::kUsb) {}

Volume::Volume(Bytes device_path, TextView volume_label, bool removable)
    : label(volume_label), device_path_(std::move(device_path)), root_(std::make_shared<Node>()) {
  file_system_.revision = uefi::SimpleFileSystemProtocol::kRevision;
  file_system_.OpenVolume = kMethod<&Volume::OpenVolume>;
  block_io_.revision = uefi::BlockIoProtocol::kRevision;
  block_io_.media = &media_;
  block_io_.Reset = kAlways<Status::kSuccess>;
  block_io_.ReadBlocks = kMethod<&Volume::ReadBlocks>;
  block_io_.WriteBlocks = kMethod<&Volume::WriteBlocks>;
  block_io_.FlushBlocks = kAlways<Status::kSuccess>;
  disk_io_.revision = uefi::DiskIoProtocol::kRevision;
  disk_io_.ReadDisk = kMethod<&Volume::ReadDisk>;
  disk_io_.WriteDisk = kMethod<&Volume::WriteDisk>;
  media_.removable_media = removable;
  media_.block_size = kBlockSize;
  Plug();
}

Volume::~Volume() { Pull(); }

void Volume::Plug() {
  if (handle_) return;
  ++media_.media_id;
  media_.media_present = true;
  media_.last_block = capacity / kBlockSize - 1;
  Handles& handles = Machine().handles;
  handle_ = handles.AddDevice(device_path_);
  handles.Install(&block_io_, handle_);
  handles.Install(&disk_io_, handle_);
  handles.Install(&file_system_, handle_);
}

void Volume::Pull() {
  if (!handle_) return;
  media_.media_present = false;
  Machine().handles.Remove(std::exchange(handle_, nullptr));
}

void Volume::Write(TextView path, ByteSpan contents, uint64_t attributes) {
  Make(path, attributes)->contents.assign(contents.begin(), contents.end());
}

void Volume::Write(TextView path, std::string_view contents) { Write(path, AsciiBytes(contents)); }

void Volume::MakeDirectory(TextView path) { Make(path, uefi::kFileDirectory); }

std::optional<Bytes> Volume::Read(TextView path) const {
  const NodeRef node = Find(root_, path);
  if (!node || node->is_directory()) return std::nullopt;
  return node->contents;
}

std::vector<Text> Volume::List(TextView directory) const {
  std::vector<Text> names;
  if (const NodeRef node = Find(root_, directory)) {
    for (const NodeRef& child : node->children) names.push_back(child->name);
  }
  return names;
}

Bytes Volume::PathTo(TextView file) const { return Extend(device_path_, FileNode(file)); }

Volume::NodeRef Volume::Find(NodeRef start, TextView path) const {
  NodeRef node = path.starts_with(u'\\') ? root_ : std::move(start);
  for (const TextView name : Split(path, u'\\')) {
    if (!node) break;
    if (name.empty() || name == u".") continue;
    node = name == u".." ? node->parent.lock() : node->Child(name);
  }
  return node;
}

Volume::NodeRef Volume::Make(TextView path, uint64_t attributes) {
  NodeRef node = root_;
  for (const TextView name : Split(path, u'\\')) {
    if (name.empty()) continue;
    const NodeRef child = node->Child(name);
    node = child ? child : Node::Add(node, name, uefi::kFileDirectory);
  }
  node->attributes = attributes;
  return node;
}

uint64_t Volume::FreeSpace() const { return capacity - std::min(capacity, root_->UsedSpace()); }

uefi::FileProtocol* Volume::Open(NodeRef node, bool writable) {
  return &open_files_.emplace_back(std::make_unique<OpenFile>(*this, std::move(node), writable))->protocol;
}

Status Volume::OpenVolume(uefi::FileProtocol** root) {
  if (!handle_) return Status::kNoMedia;
  *root = Open(root_, true);
  return Status::kSuccess;
}

Status Volume::CheckRange(uint32_t media_id, uint64_t offset, size_t size) const {
  if (!handle_) return Status::kNoMedia;
  if (media_id != media_.media_id) return Status::kMediaChanged;
  return offset <= capacity && size <= capacity - offset ? Status::kSuccess : Status::kInvalidParameter;
}

Status Volume::ReadDisk(uint32_t media_id, uint64_t offset, size_t size, void* buffer) {
  TRY(CheckRange(media_id, offset, size));
  TRY(read_status);
  std::memset(buffer, 0, size);
  if (offset < raw.size()) std::memcpy(buffer, &raw[offset], std::min(size, raw.size() - offset));
  return Status::kSuccess;
}

Status Volume::WriteDisk(uint32_t media_id, uint64_t offset, size_t size, const void* buffer) {
  TRY(CheckRange(media_id, offset, size));
  if (read_only) return Status::kWriteProtected;
  TRY(write_status);
  raw.resize(std::max(raw.size(), offset + size));
  std::copy_n(static_cast<const std::byte*>(buffer), size, raw.begin() + offset);
  return Status::kSuccess;
}

Status Volume::ReadBlocks(uint32_t media_id, uint64_t lba, size_t size, void* buffer) {
  return size % kBlockSize ? Status::kBadBufferSize : ReadDisk(media_id, lba * kBlockSize, size, buffer);
}

Status Volume::WriteBlocks(uint32_t media_id, uint64_t lba, size_t size, const void* buffer) {
  return size % kBlockSize ? Status::kBadBufferSize : WriteDisk(media_id, lba * kBlockSize, size, buffer);
}

}  // namespace sim
