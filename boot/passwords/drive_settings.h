// What setup's drive-security page shows of a drive, and how it sets, tests and clears the drive's passwords.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/database/records.h"
#include "platform/base/result.h"

namespace boot {

// The start of "IDESecDev". The forms test these fields, each 0 or 1; the user password's question comes next.
struct DriveSecurityStatus {
  uint16_t drive_count;
  uint16_t supported;
  uint16_t enabled;
  uint16_t locked;
  uint16_t frozen;
  uint16_t user_password_installed;
  uint16_t master_password_usable;
  uint16_t no_change_allowed;
  uint16_t master_password_offered;  // By this board.
};
static_assert(sizeof(DriveSecurityStatus) == 18);

// Makes the drive the current one. Fields that the drive cannot tell stay as they are.
void GetDriveSecurityStatus(DriveSecurityStatus& status, size_t drive);

// Both put the drive's status into the variable cache; the first for a newly chosen drive, the second for the current.
void SelectDrive(size_t drive);
void UpdateDriveSecuritySetupData();

// Puts the drive's status into the stored variable, and returns the drive's label in the driver's own strings, or 0.
uefi::StringId UpdateIdeSecDevVariable(size_t drive);

// Stores the variable anew, with the number of drives alone.
void PublishDriveCount();

// An empty text clears the password. kUnsupported for a control that is not on the drive-security page's variable, and
// kDeviceError when the drive refuses.
Status SetDrivePasswordControl(const engine::ControlRecord& control, TextView text);

// Succeeds when the current drive has the password that the control stands for and, given a text, when that is it.
Status VerifyDrivePasswordControl(const engine::ControlRecord& control, std::optional<TextView> text = std::nullopt);

}  // namespace boot
