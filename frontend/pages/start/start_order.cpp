#include "frontend/pages/start/start_order.h"

#include <algorithm>
#include <optional>

#include "platform/base/byte_reader.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/variable.h"

namespace frontend {
namespace {

constexpr Guid kStartOrderGuid = "4DB88A62-6721-47A0-9082-280B00323594"_guid;
constexpr TextView kStartOrderName = u"FPLayoutOrder";
constexpr uint32_t kStartOrderAttributes = uefi::kPersistentPublic;

struct StartOrderState {
  std::optional<gui::ItemOrder> order;
};

gui::ItemOrder TableOrder() {
  gui::ItemOrder order(kStartButtonCount);
  std::ranges::generate(order, [row = kFirstStartButton]() mutable { return row++; });
  return order;
}

}  // namespace

gui::ItemOrder ParseStartOrder(ByteSpan stored) {
  gui::ItemOrder table = TableOrder();
  if (stored.size() != kStartButtonCount * sizeof(uint16_t)) return table;
  gui::ItemOrder order = *ByteReader(stored).ReadArray<uint16_t>(kStartButtonCount);
  return std::ranges::is_permutation(order, table) ? order : table;
}

gui::ItemOrder& StartOrder() {
  std::optional<gui::ItemOrder>& order = StateOf<Lifetime::kRun, StartOrderState>().order;
  if (!order) order = ParseStartOrder(uefi::GetVariableAlloc(kStartOrderName, kStartOrderGuid).value_or(Bytes()));
  return *order;
}

void SaveStartOrder() {
  std::optional<gui::ItemOrder>& order = StateOf<Lifetime::kRun, StartOrderState>().order;
  if (!order) return;
  Discard(uefi::SetVariable(kStartOrderName, kStartOrderGuid, kStartOrderAttributes, std::as_bytes(std::span(*order))));
  order.reset();
}

}  // namespace frontend
