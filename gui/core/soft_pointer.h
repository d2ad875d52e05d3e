// The bridge to the board's on-screen keyboard. It makes the service draw into a CInputPanel instead of onto the
// screen, and lets it read the pointer only over that panel. Without the service, all of this does nothing.
#pragma once

#include <functional>

#include "gui/core/events.h"
#include "platform/base/status.h"
#include "platform/uefi/input_panel.h"

namespace gui {

// Binds the service and makes the panel, at the first call of a session. The session's end releases the service.
Status InitMousePointer();

// The user's switch: shows the keyboard if it is away, and puts it away if it shows.
Status SyncMousePointer();
// Whether SyncMousePointer() has it switched on.
bool SoftPointerOn();
bool IsInputPanelUp();
// Above the page that was just shown.
void RaiseInputPanel();

// For an edit box that was clicked, and is left again. A keyboard that the user had switched on stays.
void RaiseInputPanelForEdit(uefi::InputMode mode);
void ReleaseInputPanel();
bool IsInputPanelPressed();

// Whether this point belongs to the keyboard. The service has the pointer for as long as it does.
bool IsPointerInGuiArea(Position pointer);

// `callback` runs, during this session, whenever the service draws a part of a picture that the panel does not have.
void OnInputPanelCleared(std::function<void()> callback);

}  // namespace gui
