#include "engine/startup/hook_table.h"

#include <algorithm>

#include "platform/base/global.h"

namespace engine {
namespace {

constinit Global<HookTable> hook_table;

}  // namespace

void UseHookTable(HookTable table) { *hook_table = table; }

HookTable FindHook(uint32_t id) {
  const auto belongs = [id](const HookRow& row) { return row.id == id; };
  const HookTable table = *hook_table;
  const auto first = std::find_if(table.begin(), table.end(), belongs);
  return {first, std::find_if_not(first, table.end(), belongs)};
}

}  // namespace engine
