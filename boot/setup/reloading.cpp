#include "boot/setup/reloading.h"

#include "boot/setup/choices.h"
#include "boot/setup/option_deletion.h"
#include "boot/setup/stored_orders.h"
#include "engine/database/database.h"
#include "engine/database/questions.h"
#include "engine/hii/callbacks.h"
#include "engine/setup_flags.h"
#include "engine/startup/hooks.h"
#include "engine/variables/defaults.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/protocols.h"

namespace boot {
namespace {

using engine::ControlRecord;
using engine::VariableIndex;

// The language is the user's way of reading setup, not a setting; the others only steer pages.
constexpr VariableIndex kVariablesWithoutDefaults[] = {
    engine::kLanguageVariable,         engine::kUserDefaultsVariable,           engine::kDriveSecurityVariable,
    engine::kDeleteBootOptionVariable, engine::kDeleteBootOptionRowsVariable,   engine::kBootPageScratchVariable,
    engine::kLegacyGroupVariable,      engine::kDeleteDriverOptionRowsVariable, engine::kDeleteDriverOptionVariable};

bool KeepsItsValue(const ControlRecord& control) {
  return control.default_by_expression || std::ranges::count(kVariablesWithoutDefaults, control.variable) != 0 ||
         (control.variable == engine::kPasswordVariable && control.offset < engine::kPasswordFieldsSize);
}

void CopyDefault(const ControlRecord& control, ByteSpan defaults) {
  const Result<ByteSpan> value = Slice(defaults, control.offset, engine::GetStorageWidth(control));
  if (!value || value->empty()) return;
  Bytes& cached = engine::CacheEntry(engine::VariableCache(), control.variable);
  switch (control.variable) {
    case engine::kBootOrderVariable:
      return ApplyDefaultOptionOrder(cached, defaults, BootOptions());
    case engine::kDriverOrderVariable:
      return ApplyDefaultOptionOrder(cached, defaults, DriverOptions());
    case engine::kLegacyDevOrderVariable:
      return ApplyDefaultLegacyDevOrder(cached, defaults);
    default:
      return Discard(engine::WriteCacheSlice(engine::VariableCache(), control.variable, control.offset, *value));
  }
}

bool DriverChoosesDefault(const ControlRecord& control) {
  return control.has_callback &&
         engine::CallQuestionCallback(control, uefi::BrowserAction::kDefaultStandard) != Status::kUnsupported;
}

}  // namespace

void LoadPreviousValues() {
  UndoOptionDeletions();
  engine::FreeVariableSnapshot();
  Discard(engine::LoadVariableCache());
  Discard(engine::SetVariableByIndex(engine::kLanguageVariable, engine::SavedLanguageValue()));
  engine::CallHooks(engine::kHookLoadPreviousValues);
  PublishLegacyGroupSize();
  if (!engine::Flags().saved_since_setup_entry) engine::Flags().reset_requested = false;
  engine::CallAllQuestionCallbacks(uefi::BrowserAction::kRetrieve);
  uefi::SignalProtocolEvent(kPreviousValuesLoadedEvent);
}

void LoadDefaultValues(const engine::CacheArray& defaults) {
  {
    const ScopedValue loading(engine::Flags().loading_defaults, true);
    for (const auto& control : engine::LiveControls()) {
      if (!control->opcode || DriverChoosesDefault(*control) || KeepsItsValue(*control)) continue;
      if (control->variable < defaults.size()) CopyDefault(*control, defaults[control->variable]);
    }
    uefi::SignalProtocolEvent(kDefaultsLoadedEvent);
  }
  PublishLegacyGroupSize();
  engine::Flags().reset_requested = true;
  engine::CallHooks(engine::kHookDefaultsLoaded);
}

}  // namespace boot
