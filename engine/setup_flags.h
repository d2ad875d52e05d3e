// The few flags that the engine, the boot manager and the front end share about the runs of setup. They last the boot:
// the reset that a run asks for is made once the run has ended.
#pragma once

namespace engine {

struct SetupFlags {
  bool setup_values_changed = false;
  bool reset_requested = false;  // Setup ends with a reset.
  bool saved_since_setup_entry = false;

  // BrowserCallback serves drivers only while one of these two is set.
  bool form_callback_active = false;
  bool loading_defaults = false;

  // Set during a callback that asks for a discard: its value is not kept.
  bool no_write_back = false;
};

SetupFlags& Flags();

}  // namespace engine
