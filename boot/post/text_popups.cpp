#include "boot/post/text_popups.h"

namespace boot {

Status TextMessageBox(const char16_t*, const char16_t*, uefi::MessageBoxType, uint8_t*) { return Status::kUnsupported; }

Status TextMessageBoxEx(const char16_t*, const char16_t*, const char16_t*, uint32_t, uefi::MessageBoxType,
                        const uint16_t*, uint16_t, const uefi::PostKey*, uint16_t, uint8_t*, uefi::PostKey*) {
  return Status::kUnsupported;
}

Status TextInfoBox(const char16_t*, const char16_t*, size_t, uefi::EventHandle*) { return Status::kUnsupported; }

Status TextProgressBox(uefi::ProgressBoxMode, const char16_t*, const char16_t*, const char16_t*, size_t, void**,
                       uefi::PostKey*) {
  return Status::kUnsupported;
}

Status TextInputBox(uefi::HiiHandle, uint16_t, uefi::PostTextField*, uint16_t, uefi::PostTextField::Validator) {
  return Status::kUnsupported;
}

Status TextMenu(uefi::HiiHandle, uint16_t, uint16_t, uefi::PostMenuItem*, uint16_t, uint16_t*) {
  return Status::kUnsupported;
}

}  // namespace boot
