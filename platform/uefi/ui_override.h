// Published by a driver that wants to draw the POST popups and password prompts itself. The popup operations take the
// arguments of the PostScreenService operations that they replace.
#pragma once

#include "platform/uefi/post_screen_service.h"
#include "platform/uefi/types.h"

namespace uefi {

struct SystemTable;

struct UiOverrideProtocol {
  static constexpr Guid kGuid = "113FD31A-BE8B-418B-B034-7EAFE5C60C99"_guid;

  // What HandOverState passes: an object as `object`, the address of a number or pointer as `value`.
  enum class State : size_t {
    kHiiHandle = 0,
    kLanguages = 3,  // An array of Language, and its count.
    kGraphicsOutput = 4,
    kPostStatus = 5,
    kQuietBoot = 6,
    kReserved = 7,
    kBootPlaceholder = 8,
    kDriverPlaceholder = 9,
    kBgrt = 12,
    kBgrtKey = 13,
  };

  struct Language {
    const char* code;
    const char16_t* wide_code;
    const char16_t* name;
    uint16_t name_id;
  };

  decltype(PostScreenService::PostMessageBox) PostMessageBox;
  decltype(PostScreenService::InitProgressBar) InitProgressBar;
  decltype(PostScreenService::AdvanceProgressBar) AdvanceProgressBar;
  void* unused_3;
  decltype(PostScreenService::PostInfoBox) PostInfoBox;
  decltype(PostScreenService::PostMenu) PostMenu;
  decltype(PostScreenService::PostMessageBoxEx) PostMessageBoxEx;
  decltype(PostScreenService::PostProgressBox) PostProgressBox;
  decltype(PostScreenService::PostTextBox) PostTextBox;
  Status(EFIAPI* ReadPassword)(char16_t* buffer, size_t max_length, size_t column, size_t row, size_t reserved);
  void(EFIAPI* DrawPasswordBox)(uint16_t title_id, size_t width, size_t* column, size_t* row);
  void(EFIAPI* ShowPasswordMessage)(size_t width, uint16_t string_id, size_t column, size_t row, bool wait);
  void(EFIAPI* HandOverImage)(Handle image, SystemTable* system_table);
  void* unused_13;
  Status(EFIAPI* HandOverState)(State id, size_t count, void* object, void* value);
  uint32_t(EFIAPI* PasswordPrompt)(uint32_t at_setup_entry, size_t* tries, size_t reserved);
};
static_assert(sizeof(UiOverrideProtocol) == 16 * sizeof(void*) && sizeof(UiOverrideProtocol::Language) == 32);

}  // namespace uefi
