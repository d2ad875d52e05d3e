// The front end's handlers for the engine's date, time and numeric controls. The widgets draw those controls, so the
// handlers draw nothing; they keep the controls' timed refresh, and their keys for the text-mode setup.
#pragma once

#include "engine/controls/date_time_control.h"

namespace frontend {

// For kHookSetupEntry. The handlers stay for the rest of the boot.
void PatchDateTimeControls();

Status ControlDrawStub(engine::DateTimeControl& control);
Status DateHandleAction(engine::DateTimeControl& control, const engine::ControlActionRecord& action);
Status TimeHandleAction(engine::DateTimeControl& control, const engine::ControlActionRecord& action);
Status NumericHandleAction(engine::DateTimeControl& control, const engine::ControlActionRecord& action);

}  // namespace frontend
