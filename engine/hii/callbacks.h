// Calls to the driver that owns a form. A change of a question with a callback goes: SaveOldQuestionValue, the new
// value into the cache, CallQuestionCallback with kChanging.
#pragma once

#include "engine/database/records.h"
#include "platform/uefi/hii_config_access.h"

namespace engine {

using uefi::BrowserAction;

// Passes the cached value and keeps what the driver makes of it. kChanging shows the driver the old value in its
// storage, leaves that in the cache if the driver refuses, and is followed by kChanged if it does not.
Status CallQuestionCallback(const ControlRecord& control, BrowserAction action);
void CallAllQuestionCallbacks(BrowserAction action);

// Both last until the next CallQuestionCallback; null forgets the value. The new value is a password as typed.
void SaveOldQuestionValue(const ControlRecord* control);
void SetNewQuestionValue(const ControlRecord* control, ByteSpan value = {});

// kChanging for an ACTION, with its prompt as the value.
Status CallActionCallback(const ControlRecord& control);
// kChanged with a 64-bit value. Fails only when the driver cannot be reached.
Status CallFormCallbackChanged(HiiHandle handle, QuestionId question, uint64_t value);
// Routes the configuration string of an ACTION, if it has one.
Status ProcessActionConfig(const ControlRecord& control);

// Names the form set and the variable whose driver is being called, for BrowserCallback. Contexts nest.
class [[nodiscard]] HandleContext {
 public:
  HandleContext(HiiHandle handle, VariableIndex variable);
  HandleContext(const HandleContext&) = delete;
  HandleContext& operator=(const HandleContext&) = delete;
  ~HandleContext();

  // Null outside any call.
  static const HandleContext* Current();

  const HiiHandle handle;
  const VariableIndex variable;

 private:
  const HandleContext* outer_;
};

}  // namespace engine
