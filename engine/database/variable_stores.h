// Binds the variable stores of a form set to variable records, and its questions to their places in them.
#pragma once

#include <vector>

#include "engine/database/database.h"

namespace engine {

class VariableStores {
 public:
  explicit VariableStores(FormSetEntry& form_set) : form_set_(form_set) {}

  void AddVariableStore(Opcode store);
  // Sets the variable and the offset of a question of `form`. False when there is no room for its value.
  bool VarStoreToVariable(FormId form, ControlRecord& control);
  // The same for a question that the build has already given a variable.
  bool KeepPrebuiltVariable(FormId form, ControlRecord& control);

 private:
  struct VarStoreBinding {
    VariableRecord declared;
    // Nothing when the store has no name: each of its questions then names a variable of its own.
    std::optional<VariableIndex> variable;
  };

  VariableRecord& ClaimVariable(const VariableRecord& declared);
  bool BindNamedValue(const VariableRecord& store, ControlRecord& control);
  bool BindToSetupVariable(ControlRecord& control) const;
  bool GivePrivateStorage(FormId form, ControlRecord& control);
  VariableRecord& PrivateVariable();

  FormSetEntry& form_set_;
  std::vector<VarStoreBinding> bindings_;
  VariableRecord* private_variable_ = nullptr;
};

// Gives up the variables of a form set that is gone for good, so that nothing tries to reach its driver again.
void ReleaseVariables(FormSetEntry& form_set);

}  // namespace engine
