#include "engine/database/conditions.h"

#include "engine/boot_manager.h"
#include "engine/database/database.h"
#include "engine/database/expression.h"
#include "engine/database/value_expression.h"
#include "engine/hii/strings.h"
#include "platform/uefi/post_screen_service.h"
#include "platform/uefi/protocols.h"
#include "strings/engine.h"

namespace engine {
namespace {

using ifr::Op;

bool Holds(const ControlRecord& control, Opcode condition) {
  const auto value = EvaluateExpression(control, condition);
  return value && value->IsTrue();
}

// Of the conditions around the form that holds `scope`, those that hold: a hidden form hides all that it holds.
ConditionState StateAroundForm(const ControlRecord& control, Opcode scope) {
  while (scope && !IsForm(scope.op())) scope = scope.parent();
  auto state = ConditionState::kNormal;
  for (scope = scope ? scope.parent() : scope; scope; scope = scope.parent()) {
    if (!IsCondition(scope.op()) || !Holds(control, scope)) continue;
    if (scope.op() != Op::kGrayOutIf) return ConditionState::kSuppressed;
    state = ConditionState::kGrayedOut;
  }
  return state;
}

ConditionState StateOfConditions(const ControlRecord& control) {
  const bool is_check = IsCheck(control.opcode.op());
  auto state = ConditionState::kNormal;
  bool is_conditional = false;
  // The conditions around a question do not reach the checks inside it, but those around its form do, since the user
  // could neither see nor mend what such a check found.
  for (Opcode scope = control.opcode.parent(); scope; scope = scope.parent()) {
    if (is_check && (IsQuestion(scope.op()) || IsForm(scope.op()))) {
      const ConditionState form = StateAroundForm(control, scope);
      if (form == ConditionState::kSuppressed) return form;
      if (form == ConditionState::kGrayedOut) {
        state = form;
        is_conditional = true;
      }
      break;
    }
    if (!IsCondition(scope.op())) continue;
    is_conditional = true;
    if (!Holds(control, scope)) continue;
    if (scope.op() != Op::kGrayOutIf) return ConditionState::kSuppressed;
    state = ConditionState::kGrayedOut;
  }
  // A check inside a condition has that condition's state, whatever its own expression says.
  if (!is_check || is_conditional || !Holds(control, control.opcode)) return state;
  return control.opcode.op() == Op::kNoSubmitIf ? ConditionState::kNoSubmit : ConditionState::kInconsistent;
}

ConditionState StateOfAccess(AccessKind access) {
  if (access == AccessKind::kAlways || !AttachedBootManager().IsAccessRestricted()) return ConditionState::kNormal;
  return access == AccessKind::kGrayedForUser ? ConditionState::kGrayedOut : ConditionState::kSuppressed;
}

}  // namespace

ConditionState GetControlCondition(const ControlRecord& control) {
  if (control.has_value_expressions) RunValueExpressions(control);
  return control.access == AccessKind::kByConditions ? StateOfConditions(control) : StateOfAccess(control.access);
}

bool IsOptionSuppressed(const ControlRecord& control, Opcode option) {
  for (Opcode scope = option.parent(); scope && scope != control.opcode; scope = scope.parent()) {
    if (scope.op() == Op::kSuppressIf && Holds(control, scope)) return true;
  }
  return false;
}

bool CheckNoSubmitIf() {
  auto* service = uefi::LocateProtocol<uefi::PostScreenService>();
  if (service == nullptr) return false;
  for (const auto& control : LiveControls()) {
    if (control->type != ControlType::kNoSubmitIf) continue;
    if (GetControlCondition(*control) != ConditionState::kNoSubmit) continue;
    const Text message = GetHiiString(control->hii_handle, control->opcode.Operand<StringId>()).value_or(Text());
    uint8_t answer = 0;
    Discard(service->PostMessageBox(EngineString(str::kSubmitError).c_str(), message.c_str(), uefi::MessageBoxType::kOk,
                                    &answer));
    return true;
  }
  return false;
}

}  // namespace engine
