// The popups of the PostScreenService as the text screen shows them, for when neither graphical setup nor another
// driver has taken them over. The arguments are those of the service's operations.
#pragma once

#include "platform/uefi/post_screen_service.h"

namespace boot {

Status TextMessageBox(const char16_t* title, const char16_t* text, uefi::MessageBoxType type, uint8_t* result);

Status TextMessageBoxEx(const char16_t* title, const char16_t* text, const char16_t* legend, uint32_t style,
                        uefi::MessageBoxType type, const uint16_t* option_ids, uint16_t option_count,
                        const uefi::PostKey* keys, uint16_t key_count, uint8_t* result, uefi::PostKey* pressed);

Status TextInfoBox(const char16_t* title, const char16_t* text, size_t seconds, uefi::EventHandle* timer);

Status TextProgressBox(uefi::ProgressBoxMode mode, const char16_t* title, const char16_t* text, const char16_t* legend,
                       size_t percent, void** box, uefi::PostKey* pressed);

Status TextInputBox(uefi::HiiHandle strings, uint16_t title_id, uefi::PostTextField* fields, uint16_t count,
                    uefi::PostTextField::Validator validate);

Status TextMenu(uefi::HiiHandle strings, uint16_t title_id, uint16_t legend_id, uefi::PostMenuItem* items,
                uint16_t count, uint16_t* selection);

}  // namespace boot
