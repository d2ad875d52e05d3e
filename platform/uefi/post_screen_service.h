// The setup driver's service to the rest of the firmware: the boot manager starts the boot flow through it, and any
// driver shows messages, progress and popups through it. No operation takes the interface pointer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/graphics_output.h"
#include "platform/uefi/hii.h"
#include "platform/uefi/types.h"

namespace uefi {

// How far the start-up has come. The order matters: later phases compare greater.
enum class PostPhase : uint64_t {
  kLoaded = 0,
  kTextScreen = 1,
  kLogoScreen = 2,
  kOptionsLoaded = 3,
  kSetupEntered = 4,
  kGraphicalSetup = 5,
  kBootMenu = 6,
  kBooting = 7,
};

// The edge or corner from which an image's x and y are measured. Any other value counts as kCustom.
enum class ScreenAlignment : uint32_t {
  kLeftTop = 0,
  kCenterTop = 1,
  kRightTop = 2,
  kCenterRight = 3,
  kRightBottom = 4,
  kCenterBottom = 5,
  kLeftBottom = 6,
  kCenterLeft = 7,
  kCenter = 8,
  kCustom = 9,
};

enum class PostMessageMode : uint64_t { kStayOnLine = 1 };

enum class MessageBoxType : uint8_t {
  kNoButtons = 0,
  kOk = 1,
  kOkCancel = 2,
  kYesNo = 3,
  kCustomButtons = 4,
  kProgressBar = 5,
};

enum class ProgressBoxMode : uint8_t { kOpen = 1, kUpdate = 2, kClose = 3 };

struct PostKey {
  uint16_t scan_code;
  char16_t character;
  uint32_t shift_state;

  bool operator==(const PostKey&) const = default;
};
static_assert(sizeof(PostKey) == 8);

struct PostMenuItem {
  enum class State : uint8_t { kSelectable = 0, kNotSelectable = 1, kDisabled = 2, kKeyItem = 3 };
  using Callback = void(EFIAPI*)(uint64_t user_data, void* menu, uint16_t* selection, void* argument);
  static constexpr uint16_t kDisabledStringId = 1;

  uint16_t string_id;
  PostKey key;
  Callback callback;
  uint64_t user_data;
  State state;
};
static_assert(sizeof(PostMenuItem) == 40 && offsetof(PostMenuItem, key) == 4 && offsetof(PostMenuItem, state) == 32);

struct PostTextField {
  enum class CharacterClass : uint8_t { kAny = 0, kDigits = 1, kLetters = 2, kLettersAndDigits = 3, kValidated = 4 };
  using Validator = bool(EFIAPI*)(uint16_t field, char16_t character, char16_t* text);

  uint16_t prompt_id;
  uint8_t max_length;
  CharacterClass character_class;
  uint8_t hidden;
  char16_t* text;  // The initial text going in, the result coming out.
};
static_assert(sizeof(PostTextField) == 16);

struct PostScreenService {
  static constexpr Guid kGuid = "8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"_guid;

  Status(EFIAPI* RunBootFlow)();
  Status(EFIAPI* ShowPostMessage)(const char16_t* text);
  Status(EFIAPI* ShowPostMessageEx)(const char16_t* text, PostMessageMode mode);
  Status(EFIAPI* DrawPostText)(const char16_t* text, int64_t x, int64_t y, ScreenAlignment alignment,
                               BltPixel foreground, BltPixel background);
  Status(EFIAPI* PostMessageBox)(const char16_t* title, const char16_t* text, MessageBoxType type, uint8_t* result);
  Status(EFIAPI* SwitchToTextPostScreen)();
  Status(EFIAPI* SetPostCursor)(size_t column, size_t row);
  Status(EFIAPI* GetPostCursor)(size_t* column, size_t* row);
  Status(EFIAPI* InitProgressBar)(size_t x, size_t y, size_t width, size_t height, size_t steps);
  Status(EFIAPI* AdvanceProgressBar)();
  PostPhase(EFIAPI* GetPostStatus)();
  Status(EFIAPI* PostInfoBox)(const char16_t* title, const char16_t* text, size_t seconds, EventHandle* timer);
  Status(EFIAPI* SetPostAttribute)(uint8_t attribute);
  Status(EFIAPI* PostMenu)(HiiHandle strings, uint16_t title_id, uint16_t legend_id, PostMenuItem* items,
                           uint16_t count, uint16_t* selection);
  Status(EFIAPI* PostMessageBoxEx)(const char16_t* title, const char16_t* text, const char16_t* legend, uint32_t style,
                                   MessageBoxType type, const uint16_t* option_ids, uint16_t option_count,
                                   const PostKey* keys, uint16_t key_count, uint8_t* result, PostKey* pressed);
  Status(EFIAPI* PostProgressBox)(ProgressBoxMode mode, const char16_t* title, const char16_t* text,
                                  const char16_t* legend, size_t percent, void** box, PostKey* pressed);
  Status(EFIAPI* GetPostAttribute)(uint8_t* attribute);
  Status(EFIAPI* PostTextBox)(HiiHandle strings, uint16_t title_id, PostTextField* fields, uint16_t count,
                              PostTextField::Validator validate);

  // The size of the text screen, in cells.
  uint64_t screen_rows;
  uint64_t screen_columns;
};
static_assert(offsetof(PostScreenService, screen_rows) == 18 * sizeof(void*));

}  // namespace uefi
