// Tells the user that Secure Boot has refused what they wanted to start.
#pragma once

#include "platform/base/status.h"

namespace boot {

constexpr bool IsSecureBootRefusal(Status load_status) {
  return load_status == Status::kSecurityViolation || load_status == Status::kAccessDenied;
}

// Each shows its message box only when the status is a refusal.
void ShowSecureBootViolation(Status load_status);
void ShowLegacySecureBootViolation(Status boot_status);

}  // namespace boot
