#include "frontend/storage/volumes.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/base/byte_reader.h"
#include "platform/base/format.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocols.h"

namespace frontend {
namespace {

constexpr uint64_t kMebibyte = 1 << 20;
// Room for a label of fourteen characters, where FAT allows eleven.
constexpr size_t kVolumeInfoSize = 66;

bool IsUsbDrive(uefi::Handle handle) {
  const DevicePath path = DevicePath::OfHandle(handle).value_or({});
  bool on_usb = false;
  for (const DevicePathNode& node : path.nodes()) {
    if (node.kind() == uefi::NodeKind::kCdRom) return false;
    if (node.kind() == uefi::NodeKind::kUsb) {
      on_usb = true;
    } else if (node.type() == uefi::NodeType::kMessaging || node.type() == uefi::NodeType::kEnd) {
      break;
    }
  }
  return on_usb;
}

Result<uint64_t> VolumeMebibytes(uefi::Handle handle) {
  const uefi::File root = TRY(uefi::OpenVolume(handle));
  alignas(uint64_t) std::array<std::byte, kVolumeInfoSize> info{};
  size_t size = info.size();
  TRY(root->GetInfo(root.get(), &uefi::FileSystemInfo::kGuid, &size, info.data()));
  return TRY(ReadAt<uefi::FileSystemInfo>(info, 0)).volume_size / kMebibyte;
}

// Nothing at the end of the folder, and after a record too short to be an entry. A read that fails, as it does when the
// drive is pulled, is an error: the folder was not listed.
Result<std::optional<DirectoryEntry>> ReadNextEntry(const uefi::File& folder) {
  const Bytes record =
      TRY(uefi::ReadSized([&](size_t* size, void* buffer) { return folder->Read(folder.get(), size, buffer); }));
  ByteReader in(record);
  const Result<uefi::FileInfo> info = in.Read<uefi::FileInfo>();
  if (!info) return std::optional<DirectoryEntry>();
  const bool is_folder = (info->attribute & uefi::kFileDirectory) != 0;
  return std::optional(
      DirectoryEntry{TextFromBytes(in.Rest()), is_folder, is_folder ? 0 : info->file_size, info->modification_time});
}

// The volume as it was chosen, and not another that the firmware has listed in its place.
Result<uefi::File> OpenRoot(const Volume& volume) {
  if (uefi::HandleProtocol<uefi::SimpleFileSystemProtocol>(volume.handle) != volume.file_system) {
    return Status::kNoMedia;
  }
  return uefi::OpenVolume(volume.handle);
}

// The path on the volume: what follows the volume's name.
Result<TextView> PathOnVolume(TextView path) {
  const size_t root_at = path.find(u'\\');
  if (root_at == TextView::npos) return Status::kNotFound;
  return path.substr(root_at);
}

}  // namespace

FileSystemList EnumerateFileSystems() {
  FileSystemList list;
  for (uefi::Handle handle : uefi::LocateHandles<uefi::SimpleFileSystemProtocol>()) {
    auto* file_system = uefi::HandleProtocol<uefi::SimpleFileSystemProtocol>(handle);
    const Text name = Format(u"fs%d:\\", list.volumes.size());
    const Result<uint64_t> size = VolumeMebibytes(handle);
    list.volumes.push_back({handle, file_system, name, size ? Format(u"%s [%d MB]", name, *size) : name});
    if (IsUsbDrive(handle)) {
      const size_t ordinal = list.usb_volumes.size();
      list.usb_volumes.push_back(
          {handle, file_system, name, size ? Format(u"fs%d:\\ [USB %d MB]", ordinal, *size) : name});
    }
  }
  return list;
}

Result<uefi::File> OpenVolumeFile(const Volume& volume, TextView path) {
  const TextView on_volume = TRY(PathOnVolume(path));
  const uefi::File root = TRY(OpenRoot(volume));
  uefi::File file = TRY(uefi::OpenFile(root, Text(on_volume)));
  Discard(file->SetPosition(file.get(), 0));
  return file;
}

Status ReplaceVolumeFile(const Volume& volume, TextView path, ByteSpan content) {
  const TextView on_volume = TRY(PathOnVolume(path));
  TRY(OpenRoot(volume));
  return uefi::ReplaceFile(volume.handle, on_volume, content);
}

bool IsRefusedByDrive(Status status) {
  return status == Status::kWriteProtected || status == Status::kAccessDenied || status == Status::kUnsupported;
}

Result<Bytes> ReadWholeFile(const uefi::File& file) {
  TRY(file->SetPosition(file.get(), 0));
  const auto info = TRY(ReadAt<uefi::FileInfo>(TRY(uefi::GetFileInfo(file, uefi::FileInfo::kGuid)), 0));
  Bytes content = TRY(AllocateBytes(info.file_size));
  size_t size = content.size();
  TRY(file->Read(file.get(), &size, content.data()));
  if (size == 0) return Status::kEndOfFile;
  if (size < content.size()) content.resize(size);
  return content;
}

Result<DirectoryListing> ListDirectory(const Volume& volume, TextView folder, std::span<const TextView> extensions) {
  const uefi::File directory = TRY(OpenVolumeFile(volume, folder));
  DirectoryListing listing;
  while (std::optional<DirectoryEntry> entry = TRY(ReadNextEntry(directory))) {
    const auto is_in_name = [&](TextView extension) { return entry->name.find(extension) != Text::npos; };
    if (entry->name == u".") continue;
    if (entry->is_folder || std::any_of(extensions.begin(), extensions.end(), is_in_name)) {
      listing.push_back(std::move(*entry));
    }
  }
  return listing;
}

}  // namespace frontend
