// How other drivers reach the setup data and the dialogs of the graphical setup. It is installed when setup is first
// entered, and stays; while setup is not running, nothing is found and nothing is shown. No operation takes the
// interface pointer.
#pragma once

#include "platform/uefi/hii.h"
#include "platform/uefi/post_screen_service.h"

namespace uefi {

// Signalled right after the protocol is installed.
inline constexpr Guid kSetupAccessReadyGuid = "56A12F31-1AE8-47E8-AB28-4AAF6BDAA834"_guid;

struct CachedValue {
  void* buffer;
  uint64_t size;
};

// A variable as the setup data describes it.
struct SetupVariableRecord {
  static constexpr uint32_t kNeverWritten = 0x02;
  static constexpr uint32_t kMemoryOnly = 0x04;
  static constexpr uint32_t kEfiStore = 0x1000;
  static constexpr uint32_t kNameValueStore = 0x2000;
  static constexpr size_t kNameField = 40;  // In characters, with the terminator.

  Guid guid;
  char16_t name[kNameField];
  uint32_t attributes;
  uint32_t store_id;
  uint32_t flags;
  uint16_t name_id;
  uint64_t hii_handle;
  uint16_t size;
};
static_assert(sizeof(SetupVariableRecord) == 128);

// A 32-bit count, then as many 32-bit offsets of SetupVariableRecords, counted from the start of the list.
struct SetupVariableList {
  uint32_t count;
  uint32_t offsets[];
};

// Both go by the variable's index. They are good until the caller returns to setup.
struct SetupTables {
  const CachedValue* values;
  const SetupVariableList* variables;
};

struct MessageBoxDesc {
  // In `strings`, for setup's own strings.
  static HiiHandle OwnStrings() { return reinterpret_cast<HiiHandle>(~uintptr_t{0}); }

  uint16_t reserved_0;
  StringId title;
  uint32_t reserved_1;
  HiiHandle strings;
  StringId message;
};
static_assert(sizeof(MessageBoxDesc) == 24 && offsetof(MessageBoxDesc, message) == 16);

enum class ProfileOperation : uint64_t {
  kLoad = 0,  // Takes the settings from the image in the buffer.
  kSave = 1,  // Makes an image of the settings, in a new pool buffer.
};

// Any other value is an error too.
enum class ProfileResult : int64_t {
  kSuccess = 0,
  kDamaged = -1,
  kWrongPlatform = -2,
  kWrongProcessorFamily = -3,
  kWrongControlVersion = -4,
};

using ProfileCallback = ProfileResult(EFIAPI*)(ProfileOperation operation, size_t* size, void** buffer);

struct SetupAccessProtocol {
  static constexpr Guid kGuid = "451175CF-377B-4BBC-B0C3-F592C4920871"_guid;
  static constexpr uint8_t kMessageBoxFailed = 255;

  Status(EFIAPI* GetSetupTables)(SetupTables* tables);
  // These two go to the variable's store. The value comes in a new pool buffer; null if there is none.
  Status(EFIAPI* SetVariableByIndex)(uint32_t index, const void* data, uint64_t size);
  void*(EFIAPI* GetVariableByIndex)(uint32_t index, uint64_t* size);
  // 0 for the first button.
  uint8_t(EFIAPI* ShowMessageBoxByIds)(const MessageBoxDesc* desc, MessageBoxType type);
  // The cache's own buffer: what is written there is saved with the other settings.
  Status(EFIAPI* GetCachedVariable)(const char16_t* name, const Guid* guid, void** buffer, uint64_t* size);
  // Bit 0 while an edit box commits its text because of '+', bit 1 because of '-'.
  uint64_t(EFIAPI* GetTextCommitFlags)();
  Status(EFIAPI* Reserved)();
  // `buffer` holds the initial text, and has room for `max_length` characters and a terminator. It stays as it is when
  // the user cancels. Without `strings`, the box has a title and a message of its own.
  Status(EFIAPI* InputTextBox)(HiiHandle strings, StringId title, StringId message, char16_t* buffer,
                               uint16_t max_length);
  // Opens the page on which settings are saved to and loaded from a USB volume; kLoadError without one.
  Status(EFIAPI* LaunchUserProfile)(ProfileCallback callback);
  Status(EFIAPI* LoadStandardDefaults)();
};
static_assert(sizeof(SetupAccessProtocol) == 10 * sizeof(void*));

}  // namespace uefi
