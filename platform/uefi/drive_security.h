// The ATA security feature of one drive, as its storage driver offers it on the drive's handle.
#pragma once

#include <array>
#include <cstddef>

#include "platform/base/guid.h"
#include "platform/uefi/types.h"

namespace uefi {

struct DriveSecurityEntry;

// One byte a character, zero-filled.
using DrivePassword = std::array<uint8_t, 33>;

enum class DrivePasswordKind : uint16_t { kUser = 0, kMaster = 1 };

struct DriveSecurityProtocol {
  static constexpr Guid kGuid = "F4F63529-281E-4040-A313-C1D6766384BE"_guid;

  // The storage driver installs the first of these when it has drives to unlock. The setup driver answers with the
  // second on the same handle, and then with the third.
  static constexpr Guid kDrivesPresent = "AD77AE29-4C20-4FDD-8504-8176619B676A"_guid;
  static constexpr Guid kHandleDone = "1FD29BE6-70D0-42A4-A6E7-E5D10E6AC376"_guid;
  static constexpr Guid kAllDone = "6DE538E4-E391-4881-806C-C8F966FBEE35"_guid;

  // Of GetStatus.
  static constexpr uint16_t kSupported = 1 << 0;
  static constexpr uint16_t kEnabled = 1 << 1;
  static constexpr uint16_t kLocked = 1 << 2;
  static constexpr uint16_t kFrozen = 1 << 3;
  static constexpr uint16_t kTriesExpired = 1 << 4;

  // Of GetSecurityInfo.
  static constexpr uint32_t kMasterPasswordUsable = 1 << 16;
  static constexpr uint32_t kUserPasswordInstalled = 1 << 17;

  // Decides the layout of the device record.
  enum class BusKind : uint32_t { kIde = 0, kAhci = 1, kOther = 2 };

  // A device record points to one of these: itself at the first two offsets, through a record of its own otherwise.
  struct ModelName {
    static constexpr size_t kLength = 40;
    static constexpr size_t kIdeOffset = 0x2A0;
    static constexpr size_t kAhciOffset = 0x228;
    static constexpr size_t kOtherRecordOffset = 0x28;
    static constexpr size_t kOtherOffset = 0x178;

    const char* language;
    const char16_t* text;  // Padded with blanks.
  };

  Status(EFIAPI* GetStatus)(DriveSecurityProtocol* self, uint16_t* status);
  Status(EFIAPI* SetPassword)(DriveSecurityProtocol* self, DrivePasswordKind kind, const DrivePassword* password,
                              uint16_t revision);
  Status(EFIAPI* Unlock)(DriveSecurityProtocol* self, DrivePasswordKind kind, const DrivePassword* password);
  Status(EFIAPI* DisablePassword)(DriveSecurityProtocol* self, DrivePasswordKind kind, const DrivePassword* password);
  Status(EFIAPI* Freeze)(DriveSecurityProtocol* self);
  void* unused_5;
  Status(EFIAPI* GetSecurityInfo)(DriveSecurityProtocol* self, uint32_t* info);
  const void* device_record;
  BusKind bus_kind;

  // The setup driver fills these in, so that the storage driver can unlock the drives again after a sleep.
  uint16_t* drive_count;
  DriveSecurityEntry** drive_list;
};
static_assert(offsetof(DriveSecurityProtocol, drive_count) == 0x48 && sizeof(DriveSecurityProtocol) == 0x58);

struct DriveSecurityEntry {
  DriveSecurityProtocol* security;
  void* hii_handle;  // Of the two strings.
  uint16_t model_id;
  uint16_t label_id;
  bool locked;
  bool unlocked_by_master;
  bool prompted;
  DrivePassword password;  // The one that last unlocked the drive.
  Handle handle;
};
static_assert(offsetof(DriveSecurityEntry, password) == 0x17 && sizeof(DriveSecurityEntry) == 64);

}  // namespace uefi
