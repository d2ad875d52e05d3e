#include "tests/sim/firmware_volume.h"

#include <algorithm>

#include "tests/sim/device_paths.h"
#include "tests/sim/firmware.h"

namespace sim {
namespace {

using uefi::FileType;
using uefi::SectionHeader;
using uefi::SectionType;

size_t AlignSection(size_t size) { return (size + SectionHeader::kAlignment - 1) & ~(SectionHeader::kAlignment - 1); }

// Fills the caller's buffer as far as it goes, or a new one from the pool.
Status Deliver(ByteSpan contents, void** buffer, size_t* size) {
  const size_t room = std::exchange(*size, contents.size());
  if (!*buffer) {
    *buffer = Machine().pool.Copy(contents);
    return *buffer ? Status::kSuccess : Status::kOutOfResources;
  }
  std::copy_n(contents.begin(), std::min(room, contents.size()), static_cast<std::byte*>(*buffer));
  return room < contents.size() ? Status::kWarnBufferTooSmall : Status::kSuccess;
}

}  // namespace

FirmwareVolume::FirmwareVolume(const Guid& name)
    : device_path_(MakePath({FirmwareVolumeNode(name)})), handle_(Machine().handles.AddDevice(device_path_)) {
  protocol_.GetVolumeAttributes = kAlways<Status::kUnsupported>;
  protocol_.SetVolumeAttributes = kAlways<Status::kUnsupported>;
  protocol_.ReadFile = kMethod<&FirmwareVolume::ReadFile>;
  protocol_.ReadSection = kMethod<&FirmwareVolume::ReadSection>;
  protocol_.WriteFile = kAlways<Status::kWriteProtected>;
  protocol_.GetNextFile = kMethod<&FirmwareVolume::GetNextFile>;
  protocol_.key_size = sizeof(size_t);
  protocol_.GetInfo = kAlways<Status::kUnsupported>;
  protocol_.SetInfo = kAlways<Status::kUnsupported>;
  Machine().handles.Install(&protocol_, handle_);
}

void FirmwareVolume::AddSection(const Guid& file, SectionType type, ByteSpan contents, FileType file_type) {
  if (!Find(file)) AddFile(file, file_type, {});
  Bytes& sections = const_cast<File*>(Find(file))->contents;
  const auto header = static_cast<uint32_t>(sizeof(SectionHeader) + contents.size()) | static_cast<uint32_t>(type)
                                                                                           << 24;
  sections.resize(AlignSection(sections.size()));
  sections = Join({sections, ValueBytes(header), contents});
}

void FirmwareVolume::AddFreeformSection(const Guid& file, const Guid& subtype, ByteSpan contents) {
  AddSection(file, SectionType::kFreeformSubtypeGuid, Join({ValueBytes(subtype), contents}));
}

void FirmwareVolume::AddFile(const Guid& name, FileType type, ByteSpan contents) {
  RemoveFile(name);
  files_.push_back({name, type, Bytes(contents.begin(), contents.end())});
}

void FirmwareVolume::AddFile(ByteSpan file) {
  const auto header = Load<uefi::FirmwareFileHeader>(file.data());
  AddFile(header.name, header.type, file.first(header.size.value()).subspan(sizeof header));
}

void FirmwareVolume::RemoveFile(const Guid& name) {
  std::erase_if(files_, [&](const File& file) { return file.name == name; });
}

Bytes FirmwareVolume::PathTo(const Guid& file) const { return Extend(device_path_, FirmwareFileNode(file)); }

const FirmwareVolume::File* FirmwareVolume::Find(const Guid& name) const {
  const auto file = std::find_if(files_.begin(), files_.end(), [&](const File& each) { return each.name == name; });
  return file == files_.end() ? nullptr : &*file;
}

std::optional<ByteSpan> FirmwareVolume::Section(const Guid& name, SectionType type, size_t instance) const {
  const File* const file = Find(name);
  if (!file || file->type == FileType::kRaw) return std::nullopt;
  if (type == SectionType::kAll) return file->contents;
  for (ByteSpan rest = file->contents; rest.size() >= sizeof(SectionHeader);) {
    const auto header = Load<SectionHeader>(rest.data());
    const size_t size = header.size.value();
    if (size < sizeof header || size > rest.size()) break;
    if (header.type == type && instance-- == 0) return rest.first(size).subspan(sizeof header);
    rest = rest.subspan(std::min(AlignSection(size), rest.size()));
  }
  return std::nullopt;
}

Status FirmwareVolume::ReadFile(const Guid* name, void** buffer, size_t* size, FileType* type, uint32_t* attributes,
                                uint32_t* authentication_status) {
  const File* const file = Find(*name);
  if (!file) return Status::kNotFound;
  *type = file->type;
  *attributes = 0;
  if (!buffer) {
    *size = file->contents.size();
    return Status::kSuccess;
  }
  *authentication_status = 0;
  return Deliver(file->contents, buffer, size);
}

Status FirmwareVolume::ReadSection(const Guid* name, SectionType type, size_t instance, void** buffer, size_t* size,
                                   uint32_t* authentication_status) {
  if (!name || !buffer) return Status::kInvalidParameter;
  const std::optional<ByteSpan> section = Section(*name, type, instance);
  if (!section) return Status::kNotFound;
  *authentication_status = 0;
  return Deliver(*section, buffer, size);
}

Status FirmwareVolume::GetNextFile(void* key, FileType* type, Guid* name, uint32_t* attributes, size_t* size) {
  for (size_t next = Load<size_t>(key); next < files_.size();) {
    const File& file = files_[next++];
    if (*type != FileType::kAll && *type != file.type) continue;
    std::memcpy(key, &next, sizeof next);
    *type = file.type;
    *name = file.name;
    *attributes = 0;
    *size = file.contents.size();
    return Status::kSuccess;
  }
  return Status::kNotFound;
}

}  // namespace sim
