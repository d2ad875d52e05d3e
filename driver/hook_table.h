// The functions that this build attaches to the hooks. A board maker adds rows here.
#pragma once

#include "engine/startup/hook_table.h"

namespace driver {

engine::HookTable BuiltInHooks();

}  // namespace driver
