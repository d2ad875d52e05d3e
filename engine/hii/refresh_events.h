// A question with a REFRESH_ID is read again when its driver signals that event group. The event only leaves a mark;
// the work is done between two passes of the main loop.
#pragma once

#include "engine/database/records.h"

namespace engine {

// Does nothing for a control without a REFRESH_ID.
Status CreateRefreshEvent(const Ref<ControlRecord>& control);
void ApplyRefreshEvents();
void CloseRefreshEvents(HiiHandle form_set);

}  // namespace engine
