// The seam through which board and platform code plugs into the engine and the boot manager. A hook is a numbered
// event with a signature; raising it runs, in table order, every function that the build attached to it. The table is
// constant data, so raising needs no lock at any task-priority level.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

namespace engine {

template <typename Signature>
struct Hook {
  using Handler = Signature*;

  uint32_t id;
};

struct HookRow {
  uint32_t id;
  const void* handler;  // Points to the hook's own Handler type; null in a row that only lists the hook.
};

using HookTable = std::span<const HookRow>;

namespace hook_detail {

// Gives a function the exact type of its hook, dropping the result where the hook has none.
template <auto kFunction, typename Return, typename... Arguments>
inline constexpr Return (*kAdapted)(Arguments...) =
    [](Arguments... arguments) { return static_cast<Return>(kFunction(arguments...)); };

}  // namespace hook_detail

// A row that attaches a function to a hook.
template <auto kFunction, typename Return, typename... Arguments>
constexpr HookRow Attach(Hook<Return(Arguments...)> hook) {
  return {hook.id, &hook_detail::kAdapted<kFunction, Return, Arguments...>};
}

// A row that lists a hook without a function: a place for board code, which keeps the raiser's default from running.
template <typename Signature>
constexpr HookRow EmptyHandler(Hook<Signature> hook) {
  return {hook.id, nullptr};
}

// The driver's entry names the table once. Until then every hook runs its default.
void UseHookTable(HookTable table);

// The rows of a hook, which stand together in the table; empty when it is not listed.
HookTable FindHook(uint32_t id);

// Calls `visit` with each attached function, or with `fallback`, if there is one, when the hook is not listed.
template <typename Signature, typename Visit>
void ForEachHandler(Hook<Signature> hook, std::type_identity_t<Signature*> fallback, Visit visit) {
  const HookTable rows = FindHook(hook.id);
  if (rows.empty() && fallback != nullptr) visit(fallback);
  for (const HookRow& row : rows) {
    if (row.handler != nullptr) visit(*static_cast<Signature* const*>(row.handler));
  }
}

template <typename... Arguments>
void CallHooksWithArgs(Hook<void(Arguments...)> hook, std::type_identity_t<void (*)(Arguments...)> fallback,
                       std::type_identity_t<Arguments>... arguments) {
  ForEachHandler(hook, fallback, [&](auto handler) { handler(arguments...); });
}

inline void CallHooks(Hook<void()> hook, void (*fallback)() = nullptr) { CallHooksWithArgs(hook, fallback); }

// The result of the last function, or zero when none ran.
template <typename Return, typename Argument>
Return CallHooksWithResult(Hook<Return(Argument)> hook, std::type_identity_t<Return (*)(Argument)> fallback,
                           std::type_identity_t<Argument> argument) {
  Return result{};
  ForEachHandler(hook, fallback, [&](auto handler) { result = handler(argument); });
  return result;
}

}  // namespace engine
