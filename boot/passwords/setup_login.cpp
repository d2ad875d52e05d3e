#include "boot/passwords/setup_login.h"

#include <algorithm>

#include "boot/hooks/setup_status.h"
#include "boot/passwords/password_box.h"
#include "boot/passwords/password_encoding.h"
#include "boot/passwords/password_record.h"
#include "boot/post/keys.h"
#include "boot/post/ui_override.h"
#include "boot/state.h"
#include "platform/base/log.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/status_code.h"
#include "platform/uefi/variable.h"
#include "strings/security.h"

namespace boot {
namespace {

constexpr Guid kPromptBeginsEvent = "073E7E01-2611-4E85-B896-A3B6767CBA00"_guid;
constexpr Guid kFullAccessEvent = "541D5A75-95EE-43C7-9E5D-2394DC486249"_guid;
constexpr Guid kRestrictedAccessEvent = "AB1404CA-4801-4208-98BF-30D521DAD4D3"_guid;
constexpr Guid kLoginFailedEvent = "D69240C0-DD40-4F2D-9863-4848DA6E615F"_guid;
constexpr Guid kPromptEndsEvent = "B9B038B0-E2B6-4AAB-9435-4165ECFED032"_guid;
constexpr Guid kSystemAccessGuid = "E770BB69-BCB4-4D04-9E97-23FF9456FEAC"_guid;
constexpr Guid kCheckUserPasswordGuid = "EF08280A-BC68-491B-AB3B-592562DAE583"_guid;

constexpr uint32_t kPromptBeginsCode = 0x0305'1006;
constexpr uint32_t kLoginFailedCode = 0x0305'1001;

constexpr size_t kTries = 3;
constexpr size_t kLength = SetupPasswordRecord::kPasswordLength;

enum class Occasion : uint32_t { kPost = 0, kSetupEntry = 1 };

void SetSystemAccess(AccessLevel level) {
  State().post_access_level = level;
  const uint8_t restricted = level == AccessLevel::kRestricted;
  Discard(uefi::SetVariable(u"SystemAccess", kSystemAccessGuid, uefi::kVolatilePrivate, BytesOf(restricted)));
}

AccessLevel AccessGivenBy(TextView typed) {
  const auto record = ReadPasswordVariable();
  if (!record) return AccessLevel::kNone;
  if (IsStoredPassword(typed, record->administrator)) return AccessLevel::kFull;
  if (!IsStoredPassword(typed, record->user)) return AccessLevel::kNone;
  return IsAllZero(record->administrator) ? AccessLevel::kFull : AccessLevel::kRestricted;
}

AccessLevel AskUntilRight(PasswordBox& box) {
  for (size_t tries = kTries; tries > 0;) {
    Log("Asking for the password");
    const Result<TextView> typed = box.ReadPassword(kLength);
    if (typed.status() == Status::kAborted) continue;
    if (!typed) break;
    if (const AccessLevel level = AccessGivenBy(*typed); level != AccessLevel::kNone) return level;
    Log("Wrong password");
    box.ShowPasswordMessage(kLength, str::kInvalidPassword,
                            --tries > 0 ? PasswordBox::Wait::kForEnter : PasswordBox::Wait::kNo);
  }
  return AccessLevel::kNone;
}

AccessLevel PasswordPrompt() {
  uefi::SignalProtocolEvent(kPromptBeginsEvent);
  Discard(uefi::ReportStatusCodeValue(uefi::kProgressCode, kPromptBeginsCode));
  PasswordBox box;
  box.DrawPasswordBox(str::kEnterPassword, std::max(kLength, StringWidth(str::kInvalidPassword)));

  const AccessLevel level = AskUntilRight(box);
  if (level == AccessLevel::kNone) {
    uefi::SignalProtocolEvent(kLoginFailedEvent);
    Discard(uefi::ReportStatusCodeValue(uefi::kMajorErrorCode, kLoginFailedCode));
    box.ShowPasswordMessage(kLength, str::kInvalidPassword, PasswordBox::Wait::kNo);
  } else {
    ClearConsole();
    SetSystemAccess(level);
    uefi::SignalProtocolEvent(level == AccessLevel::kFull ? kFullAccessEvent : kRestrictedAccessEvent);
  }
  uefi::SignalProtocolEvent(kPromptEndsEvent);
  return level;
}

void LogInOrHalt(Occasion occasion) {
  size_t tries = kTries;
  const auto* other = LocateUiOverride();
  State().post_access_level =
      other ? AccessLevel{other->PasswordPrompt(static_cast<uint32_t>(occasion), &tries, 0)} : PasswordPrompt();
  if (State().post_access_level != AccessLevel::kNone) return;
  Log("Halted until the power goes off");
  while (true) WaitForKey();
}

}  // namespace

bool CheckUserPassword() {
  const uefi::BoardPolicyRecord* policy = BoardPolicy();
  const bool waived = policy && policy->enabled != 0 && policy->check_password != 1 &&
                      uefi::GetVariableAs<uint8_t>(u"CheckUserPSW", kCheckUserPasswordGuid).value_or(0) == 0;
  return !waived && PromptPasswordAtPost();
}

bool PromptPasswordAtPost() {
  if (State().post_access_level != AccessLevel::kNone || !GetInstalledPasswords().user) return false;
  LogInOrHalt(Occasion::kPost);
  return true;
}

void PromptPasswordAtSetup() {
  if (State().post_access_level != AccessLevel::kNone) return;
  if (!GetInstalledPasswords().administrator) return SetSystemAccess(AccessLevel::kFull);
  LogInOrHalt(Occasion::kSetupEntry);
}

}  // namespace boot
