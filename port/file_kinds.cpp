#include "port/file_kinds.h"

#include <string>

#include "platform/base/format.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/disk_io.h"
#include "platform/uefi/file.h"
#include "platform/uefi/firmware_file.h"
#include "platform/uefi/firmware_volume_block.h"
#include "platform/uefi/load_file.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocols.h"

namespace port {
namespace {

template <typename Protocol>
Result<Protocol*> Require(uefi::Handle handle) {
  Protocol* protocol = uefi::HandleProtocol<Protocol>(handle);
  if (protocol == nullptr) return Status::kUnsupported;
  return protocol;
}

class MemoryRange final : public FileHandle {
 public:
  MemoryRange(uint64_t address, uint64_t size) : FileHandle(size), address_(address) {}

 private:
  Result<size_t> ReadAt(uint64_t position, MutableByteSpan buffer) override {
    return CopyInto(buffer, BytesAt(reinterpret_cast<const void*>(address_ + position), buffer.size()));
  }

  uint64_t address_;
};

class LoadedContents final : public FileHandle {
 public:
  explicit LoadedContents(Bytes contents) : FileHandle(contents.size()), contents_(std::move(contents)) {}

 private:
  Result<size_t> ReadAt(uint64_t position, MutableByteSpan buffer) override {
    return CopyInto(buffer, ByteSpan(contents_).subspan(position));
  }

  Bytes contents_;
};

class VolumeFile final : public FileHandle {
 public:
  VolumeFile(uefi::File file, uint64_t size) : FileHandle(size), file_(std::move(file)) {}

 private:
  Result<size_t> ReadAt(uint64_t position, MutableByteSpan buffer) override {
    size_t size = buffer.size();
    TRY(file_->SetPosition(file_.get(), position));
    TRY(file_->Read(file_.get(), &size, buffer.data()));
    return size;
  }

  uefi::File file_;
};

class DiskWindow final : public FileHandle {
 public:
  DiskWindow(uefi::DiskIoProtocol& disk, uint32_t media_id, Window window)
      : FileHandle(window.length), disk_(disk), media_id_(media_id), start_(window.start) {}

 private:
  Result<size_t> ReadAt(uint64_t position, MutableByteSpan buffer) override {
    TRY(disk_.ReadDisk(&disk_, media_id_, start_ + position, buffer.size(), buffer.data()));
    return buffer.size();
  }

  uefi::DiskIoProtocol& disk_;
  uint32_t media_id_;
  uint64_t start_;
};

class LoadableFile final : public FileHandle {
 public:
  LoadableFile(uefi::LoadFileProtocol& loader, DevicePath path)
      : FileHandle(AskSize(loader, path)), loader_(loader), path_(std::move(path)) {}

  Status Seek(uint64_t, SeekOrigin) override { return Status::kUnsupported; }

  Result<size_t> Read(MutableByteSpan buffer) override {
    if (buffer.size() > Size()) return Status::kEndOfFile;
    return ReadAt(0, buffer);
  }

 private:
  static size_t AskSize(uefi::LoadFileProtocol& loader, const DevicePath& path) {
    size_t size = 0;
    return loader.LoadFile(&loader, path.raw(), false, &size, nullptr) == Status::kBufferTooSmall ? size : 0;
  }

  Result<size_t> ReadAt(uint64_t, MutableByteSpan buffer) override {
    size_t size = buffer.size();
    TRY(loader_.LoadFile(&loader_, path_.raw(), false, &size, buffer.data()));
    return size;
  }

  uefi::LoadFileProtocol& loader_;
  DevicePath path_;
};

Result<Window> FitWindow(Window window, uint64_t size) {
  if (window.start > size || window.length > size - window.start) return Status::kInvalidParameter;
  if (window.length == 0) window.length = size - window.start;
  return window;
}

OpenedFile OpenWholeVolume(uefi::Handle volume) {
  auto* blocks = TRY(Require<uefi::FirmwareVolumeBlockProtocol>(volume));
  uint64_t address = 0;
  TRY(blocks->GetPhysicalAddress(blocks, &address));
  uint64_t total = 0;
  size_t size = 0;
  size_t count = 0;
  for (uint64_t lba = 0; IsOk(blocks->GetBlockSize(blocks, lba, &size, &count)) && count > 0; lba += count) {
    total += size * count;
  }
  return std::make_unique<MemoryRange>(address, total);
}

std::string WithoutDashes(std::string_view text) {
  std::string digits(text);
  std::erase(digits, '-');
  return digits;
}

bool IsNamed(uefi::FirmwareVolume2Protocol& volume, const Guid& file, std::string_view name) {
  if (EqualIgnoringCase(WithoutDashes(Narrow(Format(u"%g", file))), WithoutDashes(name))) return true;
  const Result<Bytes> section = uefi::ReadSection(volume, file, uefi::SectionType::kUserInterface);
  return section && TextFromBytes(*section) == Widen(name);
}

Result<Guid> FindFvFile(uefi::FirmwareVolume2Protocol& volume, std::string_view name) {
  Bytes key = TRY(AllocateBytes(volume.key_size));
  for (;;) {
    uefi::FileType type = uefi::FileType::kAll;
    Guid file{};
    uint32_t attributes = 0;
    size_t size = 0;
    TRY(volume.GetNextFile(&volume, key.data(), &type, &file, &attributes, &size));
    if (IsNamed(volume, file, name)) return file;
  }
}

Result<Bytes> ReadFvFile(uefi::FirmwareVolume2Protocol& volume, const Guid& file) {
  uefi::PoolPtr<std::byte> contents;
  size_t size = 0;
  uefi::FileType type{};
  uint32_t attributes = 0;
  uint32_t authentication = 0;
  const Status status =
      volume.ReadFile(&volume, &file, uefi::Out(contents), &size, &type, &attributes, &authentication);
  if (IsError(status)) return status;
  if (!CanAllocate(size)) return Status::kOutOfResources;
  return Copy(BytesAt(contents.get(), size));
}

}  // namespace

OpenedFile OpenVolumeFile(uefi::Handle file_system, std::string_view name, uint64_t access) {
  const uefi::File root = TRY(uefi::OpenVolume(file_system));
  uefi::File file = TRY(uefi::OpenFile(root, name.empty() ? u"\\" : Widen(name), access));
  const auto info = TRY(ReadAt<uefi::FileInfo>(TRY(uefi::GetFileInfo(file, uefi::FileInfo::kGuid)), 0));
  return std::make_unique<VolumeFile>(std::move(file), info.file_size);
}

OpenedFile OpenFvFile(uefi::Handle volume, std::string_view name, std::optional<uefi::SectionType> section) {
  if (name.empty()) return OpenWholeVolume(volume);
  auto& files = *TRY(Require<uefi::FirmwareVolume2Protocol>(volume));
  const Guid file = TRY(FindFvFile(files, name));
  return std::make_unique<LoadedContents>(
      TRY(section ? uefi::ReadSection(files, file, *section) : ReadFvFile(files, file)));
}

OpenedFile OpenLoadFile(uefi::Handle device) {
  auto* loader = TRY(Require<uefi::LoadFileProtocol>(device));
  return std::make_unique<LoadableFile>(*loader, TRY(DevicePath::OfHandle(device)));
}

OpenedFile OpenDisk(uefi::Handle disk, Window window) {
  const uefi::BlockIoMedia& media = *TRY(Require<uefi::BlockIoProtocol>(disk))->media;
  auto* bytes = TRY(Require<uefi::DiskIoProtocol>(disk));
  window = TRY(FitWindow(window, media.block_size * (media.last_block + 1)));
  return std::make_unique<DiskWindow>(*bytes, media.media_id, window);
}

OpenedFile OpenMemoryRange(Window window) {
  window = TRY(FitWindow(window, UINT64_MAX));
  return std::make_unique<MemoryRange>(window.start, window.length);
}

}  // namespace port
