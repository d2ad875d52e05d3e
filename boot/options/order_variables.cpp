#include "boot/options/order_variables.h"

#include <algorithm>

#include "boot/options/boot_entries.h"
#include "boot/options/legacy_order.h"
#include "engine/variables/cache.h"
#include "platform/base/byte_reader.h"
#include "platform/uefi/variable.h"

namespace boot {
namespace {

constexpr TextView kBootOrder = u"BootOrder";
constexpr TextView kDriverOrder = u"DriverOrder";
constexpr Guid kDriverManagerVariableGuid = "C0B4FB05-15E5-4588-9FE9-B3D39C067715"_guid;
constexpr Guid kBootNowCountVariableGuid = "052E6EB0-F240-42C5-8309-45874545C6B4"_guid;

Order ReadOrder(TextView name) {
  return OrderFromBytes(uefi::GetVariableAlloc(name, uefi::kGlobalVariableGuid).value_or({}));
}

Status WriteOrder(TextView name, const Order& order) {
  return uefi::SetVariable(name, uefi::kGlobalVariableGuid, uefi::kPersistentPublic, std::as_bytes(std::span(order)));
}

Order CompleteOrder(OptionList& list, const Order& stored) {
  Order order;
  const auto add = [&](const BootOptionRecord* option, bool active) {
    if (option && option->active() == active && std::ranges::count(order, option->number) == 0) {
      order.push_back(option->number);
    }
  };
  for (const uint16_t number : stored) add(list.Find(number), true);
  for (const BootOptionRecord& option : list.options) add(&option, true);
  for (const BootOptionRecord& option : list.options) add(&option, false);
  return order;
}

}  // namespace

Order OrderFromBytes(ByteSpan variable) {
  return *ByteReader(variable).ReadArray<uint16_t>(variable.size() / sizeof(uint16_t));
}

Order ReadBootOrder() { return ReadOrder(kBootOrder); }

Status WriteBootOrder(const Order& order) { return WriteOrder(kBootOrder, order); }

Status WriteDriverOrder(const Order& order) { return WriteOrder(kDriverOrder, order); }

void RebuildBootOrder() {
  Discard(WriteBootOrder(CompleteOrder(BootOptions(), ReadBootOrder())));
  RebuildLegacyDevOrder();
  engine::RefreshVariableCacheEntry(engine::kBootOrderVariable);
  engine::RefreshVariableCacheEntry(engine::kLegacyDevOrderVariable);
}

void RebuildDriverOrder() {
  Discard(WriteDriverOrder(CompleteOrder(DriverOptions(), ReadOrder(kDriverOrder))));
  engine::RefreshVariableCacheEntry(engine::kDriverOrderVariable);
}

void PublishCount(TextView name, const Guid& guid, size_t count) {
  Discard(uefi::SetVariable(name, guid, uefi::kVolatilePrivate, BytesOf(static_cast<uint16_t>(count))));
}

void PublishBootNowCount() { PublishCount(u"BootNowCount", kBootNowCountVariableGuid, CountBootPopupEntries()); }

void PublishOptionCounts() {
  PublishCount(u"BootManager", kBootManagerVariableGuid, BootOptions().options.size());
  PublishCount(u"DriverManager", kDriverManagerVariableGuid, DriverOptions().options.size());
  PublishBootNowCount();
}

}  // namespace boot
