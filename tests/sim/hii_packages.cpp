#include "tests/sim/hii_packages.h"

#include <algorithm>

#include "platform/base/byte_reader.h"

namespace sim {
namespace {

using uefi::StringBlock;

constexpr uefi::StringId kLanguageNameId = 1;

// The eight kinds of block that hold text differ in three bits.
Status ReadTextBlock(ByteReader& in, StringBlock block, StringTable& table) {
  constexpr uint8_t kHasFont = 1;
  constexpr uint8_t kIsList = 2;
  constexpr uint8_t kIsUcs2 = 4;
  const auto kind = static_cast<uint8_t>(block);
  if (kind & kHasFont) TRY(in.Skip(1));
  uint16_t count = 1;
  if (kind & kIsList) count = TRY(in.Read<uint16_t>());
  while (count-- > 0) {
    Text& text = table.strings[++table.last_id];
    if (kind & kIsUcs2) {
      text = TRY(in.ReadTerminatedText());
    } else {
      text = Widen(TRY(in.ReadTerminatedAscii()));
    }
  }
  return Status::kSuccess;
}

template <class Length>
Status SkipExtendedBlock(ByteReader& in) {
  constexpr size_t kHeaderSize = 2 + sizeof(Length);
  TRY(in.Skip(1));
  const size_t length = TRY(in.Read<Length>());
  TRY(in.Take(length - kHeaderSize));
  return Status::kSuccess;
}

Status ReadBlock(ByteReader& in, StringBlock block, StringTable& table) {
  if (block >= StringBlock::kScsu && block <= StringBlock::kUcs2FontList) return ReadTextBlock(in, block, table);
  switch (block) {
    case StringBlock::kDuplicate: {
      const auto original = table.strings.find(TRY(in.Read<uefi::StringId>()));
      if (original == table.strings.end()) return Status::kInvalidParameter;
      table.strings[++table.last_id] = original->second;
      return Status::kSuccess;
    }
    case StringBlock::kSkip1:
      table.last_id += TRY(in.Read<uint8_t>());
      return Status::kSuccess;
    case StringBlock::kSkip2:
      table.last_id += TRY(in.Read<uint16_t>());
      return Status::kSuccess;
    case StringBlock::kExtended1:
      return SkipExtendedBlock<uint8_t>(in);
    case StringBlock::kExtended2:
      return SkipExtendedBlock<uint16_t>(in);
    case StringBlock::kExtended4:
      return SkipExtendedBlock<uint32_t>(in);
    default:
      return Status::kInvalidParameter;
  }
}

}  // namespace

Result<StringTable> StringTable::Parse(ByteSpan package) {
  ByteReader head(package);
  const auto header = TRY(head.Read<uefi::StringPackageHeader>());
  StringTable table;
  table.language = TRY(head.ReadTerminatedAscii());

  ByteReader in(package);
  TRY(in.Take(header.header_size));
  while (true) {
    const auto block = TRY(in.Read<StringBlock>());
    if (block == StringBlock::kEnd) return table;
    TRY(ReadBlock(in, block, table));
  }
}

Bytes StringTable::ToPackage() const {
  Bytes blocks;
  const auto add = [&](StringBlock block, ByteSpan body) {
    blocks.push_back(static_cast<std::byte>(block));
    blocks.insert(blocks.end(), body.begin(), body.end());
  };
  uefi::StringId written = 0;
  const auto skip_through = [&](uefi::StringId id) {
    if (id > written) add(StringBlock::kSkip2, ValueBytes<uint16_t>(id - written));
  };
  for (const auto& [id, text] : strings) {
    skip_through(id - 1);
    add(StringBlock::kUcs2, TerminatedBytes(text));
    written = id;
  }
  skip_through(last_id);
  add(StringBlock::kEnd, {});

  uefi::StringPackageHeader header{};
  header.header_size = header.string_info_offset = static_cast<uint32_t>(sizeof header + language.size() + 1);
  header.header = uefi::PackageHeader::Make(uefi::PackageType::kStrings, header.header_size + blocks.size());
  header.language_name = kLanguageNameId;
  return Join({ValueBytes(header), TerminatedBytes(language), blocks});
}

bool StringTable::IsIn(std::string_view wanted_language) const {
  const auto primary = [](std::string_view tags) { return tags.substr(0, tags.find(';')); };
  return EqualIgnoringCase(primary(language), primary(wanted_language));
}

Bytes Package(uefi::PackageType type, ByteSpan body) {
  return Join({ValueBytes(uefi::PackageHeader::Make(type, sizeof(uefi::PackageHeader) + body.size())), body});
}

Bytes StringPackage(std::string_view language, std::map<uefi::StringId, Text> strings) {
  return StringTable{std::string(language), std::move(strings)}.ToPackage();
}

Bytes PackageList(const Guid& guid, std::initializer_list<ByteSpan> packages) {
  const Bytes body = Join({Join(packages), Package(uefi::PackageType::kEnd, {})});
  const auto length = static_cast<uint32_t>(sizeof(uefi::PackageListHeader) + body.size());
  return Join({ValueBytes(uefi::PackageListHeader{guid, length}), body});
}

Result<std::vector<ByteSpan>> PackagesOf(ByteSpan list) {
  ByteReader in(list);
  TRY(in.Read<uefi::PackageListHeader>());
  std::vector<ByteSpan> packages;
  while (true) {
    const auto header = TRY(in.Peek<uefi::PackageHeader>());
    if (header.type() == uefi::PackageType::kEnd) return packages;
    if (header.length() < sizeof header) return Status::kInvalidParameter;
    packages.push_back(TRY(in.Take(header.length())));
  }
}

}  // namespace sim
