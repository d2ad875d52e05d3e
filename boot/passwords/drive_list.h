// The drives that have the ATA security feature, and the commands that take a password to them.
#pragma once

#include <span>

#include "platform/base/result.h"
#include "platform/base/text.h"
#include "platform/uefi/drive_security.h"

namespace boot {

using uefi::DrivePasswordKind;
using uefi::DriveSecurityEntry;

// Brings the list up to date. A drive that was listed before keeps its entry, though not its address.
std::span<DriveSecurityEntry> BuildDriveList();

// The list as last built; it is built now if it is empty.
std::span<DriveSecurityEntry> DriveList();

// Null for an index past the last drive.
DriveSecurityEntry* GetDriveEntry(size_t index);

// The bits of DriveSecurityProtocol.
Result<uint16_t> ReadDriveStatus(const DriveSecurityEntry& drive);
Result<uint32_t> ReadDriveSecurityInfo(const DriveSecurityEntry& drive);

// Case is ignored. kAccessDenied when the drive refuses.
Status UnlockDrive(TextView password, DriveSecurityEntry& drive, DrivePasswordKind kind);

// An empty password clears the present one.
Status SetDrivePassword(TextView password, DriveSecurityEntry& drive, DrivePasswordKind kind);

// Keeps an operating system from setting or clearing passwords until the power goes off.
void FreezeDrives();
bool DrivesFrozen();

}  // namespace boot
