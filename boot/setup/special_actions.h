// What happens when the user selects a special control, one that acts instead of being edited.
#pragma once

#include <cstdint>

#include "engine/database/records.h"

namespace boot {

// The keys by which forms ask for the front end's own actions.
enum class SetupAction : uint8_t {
  kSaveAndExit = 1,
  kDiscardAndExit = 2,
  kSave = 3,
  kLoadPreviousValues = 4,
  kLoadDefaults = 5,
  kSaveUserDefaults = 6,
  kRestoreUserDefaults = 7,
  kSaveAndReset = 9,
  kDiscardAndReset = 10,
  kFlashUtility = 0x27,
};

// The front end's share in the actions.
class SpecialControlHost {
 public:
  // The key is the form's, so it may be none of the above; then nothing happens.
  virtual void RunSetupAction(SetupAction action) = 0;
  // In place of a boot, while a reset is pending.
  virtual void AskToSaveAndReset() = 0;
  // Around every boot: the image that is started takes the screen, and may come back.
  virtual void BeforeBoot() {}
  virtual void AfterBoot() {}
  // No file or path that the control names could be started.
  virtual void BootFailed() {}

 protected:
  ~SpecialControlHost() = default;
};

// False for a control that is not special. Whether or not it is, the caller then follows the control's destination,
// which repairing a driver may have changed.
bool RunSpecialControl(engine::ControlRecord& control, SpecialControlHost& host);

}  // namespace boot
