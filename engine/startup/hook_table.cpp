#include "engine/startup/hook_table.h"

#include <algorithm>

namespace engine {
namespace {

constinit HookTable hook_table;

}  // namespace

void UseHookTable(HookTable table) { hook_table = table; }

HookTable FindHook(uint32_t id) {
  const auto belongs = [id](const HookRow& row) { return row.id == id; };
  const auto first = std::find_if(hook_table.begin(), hook_table.end(), belongs);
  return {first, std::find_if_not(first, hook_table.end(), belongs)};
}

}  // namespace engine
