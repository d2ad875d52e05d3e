// What the board does around the start of a boot option.
#pragma once

#include "platform/base/status.h"

namespace boot {

// Notes that the boot menu was used, and boots its choice.
void RecordBbsPopupCalled();

void NotifyBeforeEfiBoot();
void NotifyAfterEfiBoot();

// Where the platform's policy asks for it, starts the operating system's boot manager on each internal disk in turn.
void LaunchOsLoaderDirectly();

// Gives each further device of the current legacy option a try.
void RetryLegacyBoot();

}  // namespace boot
