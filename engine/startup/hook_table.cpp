#include "engine/startup/hook_table.h"

#include <algorithm>

#include "platform/base/lifetime.h"

namespace engine {
namespace {

struct Hooks {
  HookTable table;
};

Hooks& Used() { return StateOf<Lifetime::kBoot, Hooks>(); }

}  // namespace

void UseHookTable(HookTable table) { Used().table = table; }

HookTable FindHook(uint32_t id) {
  const auto belongs = [id](const HookRow& row) { return row.id == id; };
  const HookTable table = Used().table;
  const auto first = std::find_if(table.begin(), table.end(), belongs);
  return {first, std::find_if_not(first, table.end(), belongs)};
}

}  // namespace engine
