#include "boot/options/legacy_groups.h"

#include <algorithm>

#include "platform/base/byte_reader.h"

namespace boot {
namespace {

// The length counts itself and the entries.
Result<LegacyGroup> ReadGroup(ByteReader& in, size_t bbs_count) {
  const auto type = TRY(in.Read<uint32_t>());
  const auto length = TRY(in.Read<uint16_t>());
  if (length == 0 || length % sizeof(uint16_t) != 0) return Status::kBadBufferSize;
  auto entries = TRY(in.ReadArray<uint16_t>(length / sizeof(uint16_t) - 1));
  if (std::ranges::any_of(entries, [&](uint16_t entry) { return BbsIndexOf(entry) >= bbs_count; })) {
    return Status::kInvalidParameter;
  }
  return LegacyGroup{type, std::move(entries)};
}

}  // namespace

Result<LegacyGroup> ParseLegacyGroup(ByteSpan variable, size_t offset, size_t bbs_count) {
  ByteReader in(variable);
  TRY(in.Seek(offset));
  return ReadGroup(in, bbs_count);
}

Result<std::vector<LegacyGroup>> ParseLegacyDevOrder(ByteSpan variable, size_t bbs_count) {
  std::vector<LegacyGroup> groups;
  for (ByteReader in(variable); !in.empty();) groups.push_back(TRY(ReadGroup(in, bbs_count)));
  return groups;
}

void WriteLegacyGroup(ByteWriter& variable, const LegacyGroup& group) {
  const ByteSpan entries = std::as_bytes(std::span(group.entries));
  variable.Write(group.type).Write(static_cast<uint16_t>(sizeof(uint16_t) + entries.size())).Append(entries);
}

std::vector<DevicePath> ParseDisabledDevs(ByteSpan variable) {
  std::vector<DevicePath> paths;
  while (auto path = DevicePath::Parse(variable)) {
    variable = variable.subspan(path->size());
    paths.push_back(std::move(*path));
  }
  return paths;
}

}  // namespace boot
