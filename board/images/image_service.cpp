#include "board/images/image_service.h"

#include <vector>

#include "platform/base/byte_reader.h"
#include "platform/base/global.h"
#include "platform/uefi/firmware_file.h"
#include "platform/uefi/image_resource.h"
#include "platform/uefi/protocols.h"

namespace board {
namespace {

struct DirectoryEntry {
  uint32_t id;
  uint32_t offset;
  uint32_t size;
};

struct ImageSet {
  Guid source;
  Bytes file;
  std::vector<DirectoryEntry> directory;
};

constinit Global<std::vector<ImageSet>> open_sets;

// Opens the set if nobody has.
Result<const ImageSet*> FindSet(const Guid* source) {
  if (source == nullptr) return Status::kInvalidParameter;
  for (const ImageSet& set : *open_sets) {
    if (set.source == *source) return &set;
  }
  Bytes file = TRY(uefi::ReadFvRawSection(*source));
  ByteReader in(file);
  auto directory = TRY(in.ReadArray<DirectoryEntry>(TRY(in.Read<uint32_t>())));
  return &open_sets->emplace_back(ImageSet{*source, std::move(file), std::move(directory)});
}

Status EFIAPI OpenImageSet(const Guid* source) { return FindSet(source).status(); }

Status EFIAPI CloseImageSet(const Guid* source) {
  if (source == nullptr) return Status::kInvalidParameter;
  const size_t closed = std::erase_if(*open_sets, [source](const ImageSet& set) { return set.source == *source; });
  return closed != 0 ? Status::kSuccess : Status::kNotFound;
}

Status EFIAPI GetImage(const Guid* source, uint16_t id, const void** data, size_t* size) {
  if (data == nullptr || size == nullptr) return Status::kInvalidParameter;
  const ImageSet& set = *TRY(FindSet(source));
  for (const DirectoryEntry& entry : set.directory) {
    if (entry.id != id) continue;
    const ByteSpan image = TRY(Slice(set.file, entry.offset, entry.size));
    *data = image.data();
    *size = image.size();
    return Status::kSuccess;
  }
  return Status::kNotFound;
}

// Every picture of this board has an id of its own.
Status EFIAPI GetSeriesImage(const Guid* source, uint16_t id, uint32_t /*series*/, uint32_t /*index*/,
                             const void** data, size_t* size) {
  return GetImage(source, id, data, size);
}

constinit uefi::ImageResourceProtocol service = {
    .unused = {},
    .OpenImageSet = OpenImageSet,
    .GetImage = GetImage,
    .CloseImageSet = CloseImageSet,
    .GetSeriesImage = GetSeriesImage,
};

}  // namespace

Status StartImageService() {
  uefi::Handle handle = nullptr;
  return uefi::InstallProtocol(handle, service);
}

}  // namespace board
