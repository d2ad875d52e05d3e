#include "engine/variables/nvar_store.h"

#include "platform/base/byte_reader.h"

namespace engine {
namespace {

struct [[gnu::packed]] NvarHeader {
  static constexpr uint32_t kSignature = 0x5241'564E;  // "NVAR"
  static constexpr uint16_t kErasedSize = 0xFFFF;
  static constexpr uint32_t kLastVersion = 0xFF'FFFF;

  // Bits of `flags`.
  static constexpr uint8_t kAsciiName = 0x02;
  static constexpr uint8_t kInlineGuid = 0x04;
  static constexpr uint8_t kDataOnly = 0x08;
  static constexpr uint8_t kExtendedHeader = 0x10;
  static constexpr uint8_t kValid = 0x80;
  static constexpr uint8_t kErased = 0xFF;

  bool Has(uint8_t flag) const { return (flags & flag) != 0; }

  uint32_t signature;
  uint16_t size;
  uint32_t next : 24;  // From this record to the next version.
  uint8_t flags;
};
static_assert(sizeof(NvarHeader) == 10);

constexpr uint8_t kHasChecksum = 0x01;  // In the first byte of the extended header.

NvarHeader HeaderAt(ByteSpan image, size_t record) { return ReadAt<NvarHeader>(image, record).value_or({}); }

// All of the record, provided that its size is believable.
Result<ByteSpan> BytesOfRecord(ByteSpan image, size_t record) {
  const size_t size = HeaderAt(image, record).size;
  if (size == NvarHeader::kErasedSize || size <= sizeof(NvarHeader)) return Status::kVolumeCorrupted;
  return Slice(image, record, size);
}

// It ends the record, and itself ends with its size.
Result<ByteSpan> ExtendedHeader(ByteSpan record) {
  if (!HeaderAt(record, 0).Has(NvarHeader::kExtendedHeader)) return ByteSpan();
  const auto size = TRY(ReadAt<uint16_t>(record, record.size() - sizeof(uint16_t)));
  if (size > record.size() - sizeof(NvarHeader)) return Status::kVolumeCorrupted;
  return record.last(size);
}

// The link is left out, since it is written after the rest.
bool HasRightChecksum(ByteSpan record) {
  const NvarHeader header = HeaderAt(record, 0);
  unsigned sum = header.flags + header.size + (header.size >> 8);
  for (const std::byte byte : record.subspan(sizeof(header))) sum += static_cast<uint8_t>(byte);
  return static_cast<uint8_t>(sum) == 0;
}

}  // namespace

std::optional<ByteSpan> NvarStore::NvarGetVariable(TextView name, const Guid& guid) const {
  const auto variable = FindNvarVariable(name, guid);
  return variable ? GetNvarData(*variable) : std::nullopt;
}

std::optional<NvarStore::Variable> NvarStore::FindNvarVariable(TextView name, const Guid& guid) const {
  for (auto record = FirstNvarRecord(); record; record = NextNvarRecord(*record)) {
    if (const auto name_size = NvarRecordMatches(*record, name, guid)) return Variable{*record, *name_size};
  }
  return std::nullopt;
}

bool NvarStore::IsValidNvarRecord(size_t record) const {
  const NvarHeader header = HeaderAt(image_, record);
  const auto bytes = BytesOfRecord(image_, record);
  if (!bytes || header.signature != NvarHeader::kSignature || header.flags == NvarHeader::kErased) return false;
  const size_t next = header.next;
  if (next != NvarHeader::kLastVersion && (next < bytes->size() || next > image_.size() - record)) return false;

  const auto extended = ExtendedHeader(*bytes);
  if (!extended) return false;
  const bool has_checksum = (ReadAt<uint8_t>(*extended, 0).value_or(0) & kHasChecksum) != 0;
  return !has_checksum || !header.Has(NvarHeader::kValid) || HasRightChecksum(*bytes);
}

bool NvarStore::IsNamedRecord(size_t record) const {
  const NvarHeader header = HeaderAt(image_, record);
  return header.Has(NvarHeader::kValid) && !header.Has(NvarHeader::kDataOnly) && IsValidNvarRecord(record);
}

std::optional<size_t> NvarStore::FirstNvarRecord() const { return IsNamedRecord(0) ? 0 : NextNvarRecord(0); }

std::optional<size_t> NvarStore::NextNvarRecord(size_t record) const {
  while (const auto bytes = BytesOfRecord(image_, record)) {
    record += bytes->size();
    if (IsNamedRecord(record)) return record;
  }
  return std::nullopt;
}

Result<size_t> NvarStore::NvarRecordMatches(size_t record, TextView name, const Guid& guid) const {
  ByteReader in(TRY(BytesOfRecord(image_, record)));
  const auto header = TRY(in.Read<NvarHeader>());
  Guid stored_guid{};
  if (header.Has(NvarHeader::kInlineGuid)) {
    stored_guid = TRY(in.Read<Guid>());
  } else {
    const size_t from_end = (TRY(in.Read<uint8_t>()) + 1) * sizeof(Guid);
    if (from_end > image_.size()) return Status::kVolumeCorrupted;
    stored_guid = TRY(ReadAt<Guid>(image_, image_.size() - from_end));
  }
  if (stored_guid != guid) return Status::kNotFound;

  const size_t name_start = in.position();
  const Text stored_name =
      header.Has(NvarHeader::kAsciiName) ? Widen(TRY(in.ReadTerminatedAscii())) : TRY(in.ReadTerminatedText());
  if (stored_name != name) return Status::kNotFound;
  return in.position() - name_start;
}

std::optional<ByteSpan> NvarStore::GetNvarData(Variable variable) const {
  auto [record, name_size] = variable;
  NvarHeader header = HeaderAt(image_, record);
  while (header.next != NvarHeader::kLastVersion && IsValidNvarRecord(record + header.next)) {
    record += header.next;
    header = HeaderAt(image_, record);
  }
  const ByteSpan bytes = *BytesOfRecord(image_, record);
  const size_t guid_size = header.Has(NvarHeader::kInlineGuid) ? sizeof(Guid) : 1;
  const size_t start = sizeof(header) + (header.Has(NvarHeader::kDataOnly) ? 0 : guid_size + name_size);
  const size_t end = bytes.size() - ExtendedHeader(bytes)->size();
  if (start > end) return std::nullopt;
  return bytes.subspan(start, end - start);
}

}  // namespace engine
