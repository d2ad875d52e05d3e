#include "board/monitor/smbios.h"

#include "platform/base/byte_reader.h"
#include "platform/uefi/system_table.h"

namespace board {
namespace {

struct [[gnu::packed]] EntryPoint {
  uint8_t unused[22];
  uint16_t table_size;
  uint32_t table;
};

struct [[gnu::packed]] EntryPoint3 {
  uint8_t unused[12];
  uint32_t table_size;
  uint64_t table;
};

enum class Type : uint8_t { kProcessor = 4, kMemoryDevice = 17, kEndOfTable = 127 };

struct Header {
  Type type;
  uint8_t length;
  uint16_t handle;
};

// Offsets in the two structures.
constexpr size_t kProcessorCurrentSpeed = 0x16;
constexpr size_t kMemorySize = 0x0C;
constexpr size_t kMemorySpeed = 0x15;
constexpr size_t kMemoryMaker = 0x17;
constexpr size_t kMemoryExtendedSize = 0x1C;

struct Structure {
  // Older versions have fewer fields.
  template <typename T>
  T Field(size_t offset) const {
    return ReadAt<T>(fields, offset).value_or(0);
  }

  std::string String(size_t offset) const {
    const size_t index = Field<uint8_t>(offset) - size_t{1};
    return index < strings.size() ? strings[index] : std::string();
  }

  Type type;
  ByteSpan fields;
  std::vector<std::string> strings;
};

template <typename Entry>
ByteSpan StructuresOf(const Guid& guid) {
  const auto* entry = static_cast<const Entry*>(uefi::GetConfigurationTable(guid));
  if (entry == nullptr) return {};
  return BytesAt(reinterpret_cast<const void*>(uintptr_t{entry->table}), entry->table_size);
}

Result<Structure> ReadStructure(ByteReader& in) {
  const auto header = TRY(in.Peek<Header>());
  if (header.length < sizeof(header)) return Status::kVolumeCorrupted;
  Structure structure{header.type, TRY(in.Take(header.length))};
  // The first string is there even if it is empty; an empty one after it ends the set.
  do {
    structure.strings.push_back(TRY(in.ReadTerminatedAscii()));
  } while (TRY(in.Peek<uint8_t>()) != 0);
  TRY(in.Skip(1));
  return structure;
}

uint32_t MemoryMegabytes(const Structure& device) {
  constexpr uint16_t kUnknown = 0xFFFF, kExtended = 0x7FFF, kInKilobytes = 0x8000;
  const auto size = device.Field<uint16_t>(kMemorySize);
  if (size == kUnknown) return 0;
  if (size == kExtended) return device.Field<uint32_t>(kMemoryExtendedSize);
  return size >= kInKilobytes ? (size - kInKilobytes) / 1024 : size;
}

}  // namespace

ByteSpan FindSmbiosStructures() {
  const ByteSpan structures = StructuresOf<EntryPoint3>(kSmbios3Guid);
  return structures.empty() ? StructuresOf<EntryPoint>(kSmbiosGuid) : structures;
}

SmbiosFacts ParseSmbios(ByteSpan structures) {
  SmbiosFacts facts;
  ByteReader in(structures);
  for (auto next = ReadStructure(in); next && next->type != Type::kEndOfTable; next = ReadStructure(in)) {
    if (next->type == Type::kProcessor && facts.processor_mhz == 0) {
      facts.processor_mhz = next->Field<uint16_t>(kProcessorCurrentSpeed);
    } else if (next->type == Type::kMemoryDevice) {
      facts.memory.push_back({next->String(kMemoryMaker), MemoryMegabytes(*next), next->Field<uint16_t>(kMemorySpeed)});
    }
  }
  return facts;
}

}  // namespace board
