#include "update/flash/image_walker.h"

#include <algorithm>

#include "build_settings.h"
#include "platform/base/byte_reader.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/section_decoders.h"
#include "update/flash/lzma_stream.h"

namespace update {
namespace {

using uefi::FileType;
using uefi::FirmwareFileHeader;
using uefi::FirmwareVolumeHeader;
using uefi::SectionType;

constexpr int kDeepestNesting = 16;
// For a whole walk, which also bounds the time that it takes.
constexpr size_t kMostUnpackedBytes = 128 << 20;

constexpr size_t kVolumeAlignment = 4096;
constexpr uint32_t kErasedSectionHeader = 0xFFFF'FFFF;

struct VolumeExtendedHeader {
  Guid name;
  uint32_t size;
};

struct LargeFileSize {
  uint32_t size;
  uint32_t high_half;
};

// Any other value means LZMA.
enum class Compression : uint8_t { kNone = 0, kStandard = 1 };

struct [[gnu::packed]] CompressionHeader {
  uint32_t unpacked_size;
  Compression type;
};

struct GuidDefinedHeader {
  Guid definition;
  uint16_t data_offset;  // From the start of the section.
  uint16_t attributes;
};

struct File {
  Guid name;
  FileType type;
  ByteSpan contents;
};

struct Section {
  SectionType type;
  ByteSpan whole;
  ByteSpan contents;
};

// The cursor has just passed the header of a record that begins at `start` and has `size` bytes in all.
Result<ByteSpan> TakeContents(ByteReader& in, size_t start, size_t size) {
  const size_t header_size = in.position() - start;
  if (size < header_size) return Status::kBadBufferSize;
  return in.Take(size - header_size);
}

// The three readers fail where their run of records ends.

Result<ByteSpan> ReadNextVolume(ByteReader& image) {
  while (TRY(image.Peek<FirmwareVolumeHeader>()).signature != FirmwareVolumeHeader::kSignature) {
    TRY(image.Skip(kVolumeAlignment));
  }
  const uint64_t length = image.Peek<FirmwareVolumeHeader>()->length;
  if (length == 0) return Status::kVolumeCorrupted;
  return image.Take(length);
}

Result<File> ReadNextFile(ByteReader& volume) {
  volume.Align(FirmwareFileHeader::kAlignment);
  const size_t start = volume.position();
  const auto header = TRY(volume.Read<FirmwareFileHeader>());
  if (header.state == FirmwareFileHeader::kErasedState) return Status::kNotFound;
  const size_t size =
      header.attributes & FirmwareFileHeader::kLargeFile ? TRY(volume.Read<LargeFileSize>()).size : header.size.value();
  return File{header.name, header.type, TRY(TakeContents(volume, start, size))};
}

Result<Section> ReadNextSection(ByteReader& sections) {
  sections.Align(uefi::SectionHeader::kAlignment);
  if (TRY(sections.Peek<uint32_t>()) == kErasedSectionHeader) return Status::kNotFound;
  const size_t start = sections.position();
  const ByteSpan rest = sections.Rest();
  const auto header = TRY(sections.Read<uefi::SectionHeader>());
  const size_t size =
      header.size.value() == uefi::SectionHeader::kExtendedSize ? TRY(sections.Read<uint32_t>()) : header.size.value();
  const ByteSpan contents = TRY(TakeContents(sections, start, size));
  return Section{header.type, rest.first(size), contents};
}

Status SeekFirstFile(ByteReader& volume) {
  const auto header = TRY(volume.Peek<FirmwareVolumeHeader>());
  if (header.extended_header_offset == 0) return volume.Seek(header.header_length);
  TRY(volume.Seek(header.extended_header_offset));
  return volume.Skip(TRY(volume.Peek<VolumeExtendedHeader>()).size);
}

struct Extracted {
  uefi::PoolPtr<void> buffer;
  size_t size = 0;
};

Result<Extracted> ExtractGuidDefinedSection(const Section& section) {
  const auto header = TRY(ReadAt<GuidDefinedHeader>(section.contents, 0));
  const size_t header_size = section.whole.size() - section.contents.size() + sizeof(header);
  if (header.data_offset < header_size || header.data_offset > section.whole.size()) return Status::kBadBufferSize;

  // The file names the GUID, and whatever is installed under it would be called as an extractor, before anybody has
  // vouched for the file. So only the kinds that the build lists are opened; any other has no extractor.
  if (std::ranges::find(build::kSectionExtractors, header.definition) == build::kSectionExtractors.end()) {
    return Status::kNotFound;
  }
  const auto* extractor = static_cast<uefi::SectionExtractionProtocol*>(uefi::LocateProtocol(header.definition));
  if (extractor == nullptr) return Status::kNotFound;
  Extracted extracted;
  uint32_t authentication_status = 0;
  TRY(extractor->ExtractSection(extractor, section.whole.data(), uefi::Out(extracted.buffer), &extracted.size,
                                &authentication_status));
  return extracted;
}

// One search. What it finds it copies, so that the buffers it unpacked on the way are gone when it returns.
class Walker {
 public:
  struct FoundFile {
    FileType type;
    Bytes contents;
  };

  Result<FoundFile> FindFfsFileInFv(ByteSpan image, const Guid& name) {
    const ScopedValue deeper(depth_, depth_ + 1);
    if (depth_ > kDeepestNesting) return Status::kNotFound;
    ByteReader volumes(image);
    while (const auto volume = ReadNextVolume(volumes)) {
      if (auto found = FindFileInVolume(*volume, name)) return found;
    }
    return Status::kNotFound;
  }

  Result<Bytes> FindSection(ByteSpan run, SectionType wanted) {
    const ScopedValue deeper(depth_, depth_ + 1);
    if (depth_ > kDeepestNesting) return Status::kNotFound;
    ByteReader sections(run);
    while (const auto section = ReadNextSection(sections)) {
      if (section->type == wanted) return Keep(section->contents);
      if (section->type == SectionType::kCompression) {
        if (auto found = DecompressSection(*section, wanted)) return found;
      } else if (section->type == SectionType::kGuidDefined && budget_ > 0) {
        if (const auto extracted = ExtractGuidDefinedSection(*section)) {
          // The platform does not tell the size beforehand, so one that was too large ends all further unpacking.
          if (IsError(Spend(extracted->size))) budget_ = 0;
          return FindSection(BytesAt(extracted->buffer.get(), extracted->size), wanted);
        }
      }
    }
    return Status::kNotFound;
  }

 private:
  Result<FoundFile> FindFileInVolume(ByteSpan volume, const Guid& name) {
    ByteReader files(volume);
    TRY(SeekFirstFile(files));
    while (const auto file = ReadNextFile(files)) {
      if (file->name == name) return FoundFile{file->type, TRY(Keep(file->contents))};
      if (file->type != FileType::kFirmwareVolumeImage) continue;
      if (const auto nested = FindSection(file->contents, SectionType::kFirmwareVolumeImage)) {
        if (auto found = FindFfsFileInFv(*nested, name)) return found;
      }
    }
    return Status::kNotFound;
  }

  Result<Bytes> DecompressSection(const Section& section, SectionType wanted) {
    auto* decompressor = uefi::LocateProtocol<uefi::DecompressProtocol>();
    if (decompressor == nullptr) return Status::kNotFound;
    ByteReader in(section.contents);
    switch (TRY(in.Read<CompressionHeader>()).type) {
      case Compression::kNone:
        return FindSection(in.Rest(), wanted);
      case Compression::kStandard:
        return FindSection(TRY(DecompressStandard(*decompressor, in.Rest())), wanted);
      default:
        return FindSection(TRY(DecompressLzma(in.Rest())), wanted);
    }
  }

  Result<Bytes> DecompressStandard(uefi::DecompressProtocol& decompressor, ByteSpan packed) {
    const auto packed_size = static_cast<uint32_t>(packed.size());
    uint32_t size = 0;
    uint32_t scratch_size = 0;
    TRY(decompressor.GetInfo(&decompressor, packed.data(), packed_size, &size, &scratch_size));
    Bytes unpacked = TRY(Allocate(size));
    Bytes scratch = TRY(Allocate(scratch_size));
    TRY(decompressor.Decompress(&decompressor, packed.data(), packed_size, unpacked.data(), size, scratch.data(),
                                scratch_size));
    return unpacked;
  }

  Result<Bytes> DecompressLzma(ByteSpan packed) {
    Bytes unpacked = TRY(Allocate(TRY(LzmaUnpackedSize(packed))));
    TRY(UnpackLzma(packed, unpacked));
    return unpacked;
  }

  Status Spend(size_t size) {
    if (size > budget_) return Status::kOutOfResources;
    budget_ -= size;
    return Status::kSuccess;
  }

  Result<Bytes> Allocate(size_t size) {
    TRY(Spend(size));
    return AllocateBytes(size);
  }

  Result<Bytes> Keep(ByteSpan bytes) {
    Bytes copy = TRY(Allocate(bytes.size()));
    CopyInto(copy, bytes);
    return copy;
  }

  int depth_ = 0;
  size_t budget_ = kMostUnpackedBytes;
};

}  // namespace

Result<Bytes> FindImageSection(ByteSpan image, const std::optional<Guid>& file, SectionType type) {
  Walker walker;
  if (!file) return walker.FindSection(image, type);
  const Walker::FoundFile found = TRY(walker.FindFfsFileInFv(image, *file));
  if (found.type == FileType::kRaw || found.type == FileType::kPad) return Status::kNotFound;
  return walker.FindSection(found.contents, type);
}

}  // namespace update
