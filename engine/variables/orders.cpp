#include "engine/variables/orders.h"

#include <algorithm>

#include "engine/boot_manager.h"
#include "platform/base/byte_reader.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/legacy_bios.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/variable.h"

namespace engine {
namespace {

using Order = std::vector<uint16_t>;

constexpr Guid kLegacyDevOrderGuid = "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid;
constexpr uint16_t kDisabledDeviceMask = 0xFF00;

// BBS indices follow.
struct [[gnu::packed]] LegacyGroupHeader {
  uint32_t bbs_type;
  uint16_t length;  // Of itself and the indices.
};

struct LegacyGroup {
  uint32_t bbs_type;
  ByteSpan bytes;  // With the header.
  size_t offset;
};

// Stops at the first group that is not whole.
std::vector<LegacyGroup> SplitLegacyGroups(ByteSpan order) {
  std::vector<LegacyGroup> groups;
  ByteReader in(order);
  while (const auto header = in.Peek<LegacyGroupHeader>()) {
    const size_t offset = in.position();
    const auto bytes = in.Take(sizeof(header->bbs_type) + header->length);
    if (!bytes || bytes->size() < sizeof(LegacyGroupHeader)) break;
    groups.push_back({header->bbs_type, *bytes, offset});
  }
  return groups;
}

template <class Predicate>
void ReplaceEntries(MutableByteSpan entries, Predicate is_disabled, uint16_t placeholder) {
  for (size_t offset = 0; const auto entry = ReadAt<uint16_t>(entries, offset); offset += sizeof(uint16_t)) {
    if (is_disabled(*entry)) Discard(WriteAt(entries, offset, placeholder));
  }
}

void PlaceEntry(Order& order, size_t position, uint16_t entry, uint16_t placeholder) {
  const auto place = order.begin() + static_cast<ptrdiff_t>(position);
  if (*place == entry) return;
  if (entry == placeholder) {
    std::rotate(place, place + 1, order.end());
    order.back() = placeholder;
    return;
  }
  const auto former = std::ranges::find(order, entry);
  if (*place != placeholder) {
    if (former != order.end()) *former = *place;
    *place = entry;
    return;
  }
  // Choosing for a disabled position appends to the enabled ones.
  const auto enabled_end = std::ranges::find(order, placeholder);
  if (former < enabled_end) {
    std::rotate(former, former + 1, enabled_end);
  } else {
    if (former != order.end()) *former = placeholder;
    *enabled_end = entry;
  }
}

// The list has `count` entries and begins at the byte `start`.
Status UpdateList(Bytes& value, size_t start, size_t count, size_t offset, uint16_t entry, uint16_t placeholder) {
  const size_t position = (offset - start) / sizeof(entry);
  if (offset < start || position >= count) return Status::kInvalidParameter;
  const MutableByteSpan list = TRY(MutableSlice(value, start, count * sizeof(entry)));
  Order order = TRY(ByteReader(list).ReadArray<uint16_t>(count));
  PlaceEntry(order, position, entry, placeholder);
  CopyInto(list, std::as_bytes(std::span(order)));
  return Status::kSuccess;
}

Status UpdateOptionOrder(LoadOptionKind kind, Bytes& order, size_t offset, uint16_t entry) {
  const LoadOptionSummary options = AttachedBootManager().SummarizeOptions(kind);
  // Options that the order does not list yet are disabled.
  order.resize(order.size() / sizeof(entry) * sizeof(entry));
  const ByteSpan placeholder = BytesOf(options.placeholder);
  while (order.size() < options.count * sizeof(entry))
    order.insert(order.end(), placeholder.begin(), placeholder.end());
  return UpdateList(order, 0, options.count, offset, entry, options.placeholder);
}

uint16_t BootPlaceholder() { return AttachedBootManager().SummarizeOptions(LoadOptionKind::kBoot).placeholder; }

bool BeginsWithUsbDevice(const LegacyGroup& group, std::span<const uefi::BbsEntry> bbs_table) {
  const auto first = ReadAt<uint8_t>(group.bytes, sizeof(LegacyGroupHeader));
  if (!first || *first >= bbs_table.size()) return false;
  const auto path = DevicePath::OfHandle(bbs_table[*first].device_handle);
  return path && (path->Contains(uefi::NodeKind::kUsb) || path->Contains(uefi::NodeKind::kUsbClass) ||
                  path->Contains(uefi::NodeKind::kUsbWwid));
}

Result<std::span<const uefi::BbsEntry>> GetBbsTable() {
  auto* legacy = uefi::LocateProtocol<uefi::LegacyBiosProtocol>();
  if (legacy == nullptr) return Status::kNotFound;
  uint16_t drive_count = 0;
  uefi::HddInfo* drives = nullptr;
  uint16_t count = 0;
  uefi::BbsEntry* table = nullptr;
  TRY(legacy->GetBbsInfo(legacy, &drive_count, &drives, &count, &table));
  return std::span<const uefi::BbsEntry>(table, count);
}

}  // namespace

void MarkDisabledEntries(VariableIndex index, Bytes& value) {
  if (index == kBootOrderVariable || index == kDriverOrderVariable) {
    const auto kind = index == kBootOrderVariable ? LoadOptionKind::kBoot : LoadOptionKind::kDriver;
    const LoadOptionSummary options = AttachedBootManager().SummarizeOptions(kind);
    const auto is_disabled = [&](uint16_t number) { return std::ranges::count(options.disabled, number) != 0; };
    ReplaceEntries(value, is_disabled, options.placeholder);
  } else if (index == kLegacyDevOrderVariable) {
    const auto is_disabled = [](uint16_t device) { return (device & kDisabledDeviceMask) != 0; };
    for (const LegacyGroup& group : SplitLegacyGroups(value)) {
      const auto devices = MutableByteSpan(value).subspan(group.offset, group.bytes.size());
      ReplaceEntries(devices.subspan(sizeof(LegacyGroupHeader)), is_disabled, BootPlaceholder());
    }
  }
}

Status UpdateBootOrderEntry(Bytes& order, size_t offset, uint16_t entry) {
  return UpdateOptionOrder(LoadOptionKind::kBoot, order, offset, entry);
}

Status UpdateDriverOrderEntry(Bytes& order, size_t offset, uint16_t entry) {
  return UpdateOptionOrder(LoadOptionKind::kDriver, order, offset, entry);
}

Status UpdateLegacyDevOrderEntry(Bytes& order, size_t offset, uint16_t entry) {
  const auto group = AttachedBootManager().CurrentLegacyGroup();
  if (!group) return Status::kInvalidParameter;
  const size_t start = group->offset + sizeof(LegacyGroupHeader);
  return UpdateList(order, start, group->device_count, offset, entry, BootPlaceholder());
}

Bytes MatchDefaultLegacyDevOrder(ByteSpan defaults) {
  const auto bbs_table = GetBbsTable();
  const Bytes current = uefi::GetVariableAlloc(u"LegacyDevOrder", kLegacyDevOrderGuid).value_or({});
  const std::vector<LegacyGroup> default_groups = SplitLegacyGroups(defaults);
  if (!bbs_table || current.size() != defaults.size() || default_groups.empty()) return {};
  if (default_groups.back().offset + default_groups.back().bytes.size() != defaults.size()) return {};

  Bytes matched;
  for (const LegacyGroup& group : SplitLegacyGroups(current)) {
    // USB drives are hard disks too, in a group of their own.
    const auto match = std::ranges::find_if(default_groups, [&](const LegacyGroup& candidate) {
      return candidate.bbs_type == group.bbs_type &&
             (group.bbs_type != static_cast<uint32_t>(uefi::BbsType::kHardDisk) ||
              BeginsWithUsbDevice(candidate, *bbs_table) == BeginsWithUsbDevice(group, *bbs_table));
    });
    if (match != default_groups.end()) matched.insert(matched.end(), match->bytes.begin(), match->bytes.end());
  }
  return matched.size() == current.size() ? matched : current;
}

}  // namespace engine
