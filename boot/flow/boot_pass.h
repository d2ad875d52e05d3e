// One attempt to boot without the user: "BootNext", then the options of "BootOrder", then what the flow falls back on.
#pragma once

#include <optional>

#include "platform/base/status.h"

namespace boot {

struct PassResult {
  bool had_options = false;
  std::optional<Status> passed_through;  // How a pass-through boot ended.
};

// A flow that keeps trying ends its pass only when setup is asked for.
PassResult RunBootPass();

// Says that there is nothing to boot, and waits for a key, which may be a hot key.
void AskForBootMedium();

}  // namespace boot
