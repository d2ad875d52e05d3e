// What each kind of boot does before the POST wait and after its options have failed.
#pragma once

#include "boot/state.h"

namespace boot {

struct BootFlowEntry;
using BootFlowHandler = Status (*)(const BootFlowEntry& entry);

struct BootFlowPage {
  uint16_t form_class = 0;  // 0 for no page.
  uint16_t subclass = 0;
  uint16_t form_id = 0;
};

struct BootFlowEntry {
  BootFlow code;
  BootFlowPage page;  // Setup opens on it, both before the wait and when nothing has booted.
  uint16_t message_id = 0;
  uint16_t message_seconds = 0;  // 0 leaves the message on the screen.
  bool hold = false;             // The machine never boots.
  bool retry = false;            // The options are tried again instead of entering setup.
  bool removable_media = false;  // When the options have failed, any medium's loader is tried, and then the shell.
  bool stop_wait = false;
  BootFlowHandler handler = nullptr;
};

// The variable "BootFlow", through which other drivers ask for a flow; kNormal when it is missing.
BootFlow ReadBootFlowVariable();
void WriteBootFlowVariable(BootFlow flow);

// The handler of BootFlow::kBoardKey.
void SetBoardKeyHandler(BootFlowHandler handler);

enum class WaitRule { kTimeout, kNoWait, kHold };

// Carries out the entry of the flow that the variables ask for.
WaitRule RunBootFlowTable();
WaitRule RunBootFlowEntry(const BootFlowEntry& entry);

enum class Fallback { kEnterSetup, kTryAgain };

// For when nothing has booted. After kTryAgain the caller still enters setup if that has been asked for.
Fallback BootFlowFallback();

}  // namespace boot
