// One run of the GUI, from an empty desktop to its end. The toolkit's state is on Lifetime::kSession, which ends with
// it: no view, picture or device is left behind, and the next one starts clean.
#pragma once

#include <memory>

#include "gui/core/application.h"
#include "platform/base/result.h"
#include "platform/uefi/graphics_output.h"
#include "platform/uefi/pointer_device.h"

namespace gui {

class Session {
 public:
  // Uses `graphics` in its present mode, which also fixes the layout scale. The GUI's image set should be open by now.
  // The display stays as it is until the first pass of a loop. There can be one session at a time.
  static Result<std::unique_ptr<Session>> Open(uefi::GraphicsOutputProtocol& graphics,
                                               uefi::PointerDeviceProtocol* pointer_device, KeyMap key_map);

  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session();

 private:
  Session() = default;
};

}  // namespace gui
