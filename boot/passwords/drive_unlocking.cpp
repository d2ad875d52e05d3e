#include "boot/passwords/drive_unlocking.h"

#include <algorithm>

#include "boot/passwords/drive_list.h"
#include "boot/passwords/drive_settings.h"
#include "boot/passwords/password_box.h"
#include "boot/post/graphics.h"
#include "boot/post/post_screen.h"
#include "boot/state.h"
#include "platform/base/lifetime.h"
#include "platform/base/log.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/status_code.h"
#include "strings/security.h"

namespace boot {
namespace {

using Security = uefi::DriveSecurityProtocol;
using Line = PasswordBox::Line;
using Wait = PasswordBox::Wait;

constexpr Guid kBeforePromptEvent = "8E8D584A-6E32-44BF-B96E-1D2707C4EB5C"_guid;
constexpr Guid kAfterPromptEvent = "E22AF903-FD6F-4D22-94CE-F849C614C345"_guid;
constexpr uint32_t kDriveLockedCode = 0x0305'1004;

constexpr size_t kLength = PasswordBox::kLongestPassword;
constexpr int kUserTries = 3;
constexpr int kAllTries = 5;  // A drive takes no more until its power has been off.

struct DriveNotification {
  uefi::Event event;
};
uefi::Event& Notification() { return StateOf<Lifetime::kBoot, DriveNotification>().event; }

class DrivePrompt {
 public:
  explicit DrivePrompt(DriveSecurityEntry& drive) : drive_(drive) {}

  void Run() {
    Outcome outcome = AskForUserPassword();
    if (outcome == Outcome::kStillLocked &&
        (ReadDriveSecurityInfo(drive_).value_or(0) & Security::kMasterPasswordUsable) != 0) {
      outcome = AskForMasterPassword();
    }
    if (outcome == Outcome::kTriesExpired) {
      Open({str::kDriveTriesExpired});
      box_.ShowPasswordMessage(kLength, str::kDriveTriesExpired, Wait::kForEnter);
    } else if (outcome == Outcome::kStillLocked) {
      box_.ShowPasswordMessage(kLength, str::kDriveStaysLocked, Wait::kForEnter);
      Discard(uefi::ReportStatusCodeValue(uefi::kMajorErrorCode, kDriveLockedCode));
    }
  }

 private:
  enum class Outcome { kUnlocked, kStillLocked, kTriesExpired };

  // Wide enough for these texts, and for those that every box may show.
  void Open(std::initializer_list<uefi::StringId> texts) {
    size_t width = std::max({kLength, StringWidth(str::kInvalidPassword), StringWidth(str::kDriveStaysLocked)});
    for (const uefi::StringId text : texts) width = std::max(width, StringWidth(text));
    box_.DrawPasswordBox(drive_.label_id, width);
  }

  Outcome AskForUserPassword() {
    Open({str::kEnterDriveUserPassword, str::kEscapeForMasterPassword});
    box_.ShowPasswordMessage(kLength, str::kEnterDriveUserPassword, Wait::kNo, Line::kAbove);
    box_.ShowPasswordMessage(kLength, str::kEscapeForMasterPassword, Wait::kNo, Line::kBelow);
    return Ask(DrivePasswordKind::kUser, kUserTries);
  }

  Outcome AskForMasterPassword() {
    Open({str::kEnterDriveMasterPassword});
    box_.ShowPasswordMessage(kLength, str::kEnterDriveMasterPassword, Wait::kNo, Line::kAbove);
    return Ask(DrivePasswordKind::kMaster, kAllTries);
  }

  Outcome Ask(DrivePasswordKind kind, int last_try) {
    while (tries_ < last_try) {
      if (ReadDriveStatus(drive_).value_or(0) & Security::kTriesExpired) return Outcome::kTriesExpired;
      Log("Asking for the drive's password");
      const Result<TextView> typed = box_.ReadPassword(kLength);
      if (!typed) break;
      if (IsOk(UnlockDrive(*typed, drive_, kind))) return Outcome::kUnlocked;
      Log("Wrong password");
      // The last failure has a message of its own.
      if (++tries_ < kAllTries) box_.ShowPasswordMessage(kLength, str::kInvalidPassword, Wait::kForEnter);
    }
    return Outcome::kStillLocked;
  }

  DriveSecurityEntry& drive_;
  PasswordBox box_;
  int tries_ = 0;
};

void PromptDrivePassword(DriveSecurityEntry& drive) {
  uefi::SignalProtocolEvent(kBeforePromptEvent);
  DrivePrompt(drive).Run();
  uefi::SignalProtocolEvent(kAfterPromptEvent);
  ClearConsole(kWhiteOnBlack);
}

bool AwaitsPrompt(const DriveSecurityEntry& drive) { return drive.locked && !drive.prompted; }

void RestorePostScreen(const std::optional<gfx::Bitmap>& logo_screen) {
  if (logo_screen) {
    SetScreenMode(uefi::ScreenMode::kGraphics);
    const PixelSize size{logo_screen->width(), logo_screen->height()};
    if (size != GetScreenSize()) SetNearestGraphicsMode(size);
    RestoreGraphicsScreen(logo_screen);
  }
  if (!State().quiet_boot || !EngineGraphicsOutput()) {
    ClearGraphicsScreen();
    RedrawPostScreen();
  }
}

void PromptLockedDrives(std::span<DriveSecurityEntry> drives) {
  if (DrivesFrozen() || std::ranges::none_of(drives, AwaitsPrompt)) return;
  const std::optional<gfx::Bitmap> logo_screen = SaveGraphicsScreen();
  for (DriveSecurityEntry& drive : drives) {
    if (!AwaitsPrompt(drive)) continue;
    drive.prompted = true;
    PromptDrivePassword(drive);
  }
  RestorePostScreen(logo_screen);
}

void AnswerStorageDriver() {
  // This fails, and rightly so, on the handles that were answered before.
  for (uefi::Handle handle : uefi::LocateHandles(Security::kDrivesPresent)) {
    Discard(uefi::InstallProtocol(handle, Security::kHandleDone, nullptr));
  }
  const std::vector<uefi::Handle> carriers = uefi::LocateHandles(Security::kAllDone);
  uefi::Handle handle = carriers.empty() ? nullptr : carriers.front();
  Discard(handle ? uefi::Boot().ReinstallProtocolInterface(handle, &Security::kAllDone, nullptr, nullptr)
                 : uefi::InstallProtocol(handle, Security::kAllDone, nullptr));
}

void EFIAPI OnDriveSecurityNotify(uefi::EventHandle, void*) {
  const std::span<DriveSecurityEntry> drives = BuildDriveList();
  PromptLockedDrives(drives);
  PublishDriveCount();
  // A drive that was locked could not show its partitions.
  for (const DriveSecurityEntry& drive : drives) {
    Discard(uefi::Boot().ConnectController(drive.handle, nullptr, nullptr, true));
  }
  AnswerStorageDriver();
}

}  // namespace

bool RegisterDrivePasswordNotify() {
  uefi::Event& notification = Notification();
  notification = uefi::Event::OnProtocol(Security::kDrivesPresent, OnDriveSecurityNotify).value_or({});
  if (notification) notification.Signal();
  return false;
}

}  // namespace boot
