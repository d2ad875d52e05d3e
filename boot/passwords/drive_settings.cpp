#include "boot/passwords/drive_settings.h"

#include "boot/hooks/board_variables.h"
#include "boot/passwords/drive_list.h"
#include "boot/post/post_service.h"
#include "engine/hii/strings.h"
#include "engine/variables/cache.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/variable.h"
#include "strings/common.h"
#include "strings/security.h"

namespace boot {
namespace {

using Security = uefi::DriveSecurityProtocol;

constexpr TextView kIdeSecDevName = u"IDESecDev";
constexpr Guid kIdeSecDevGuid = "3DD0DE67-02D7-4129-914A-9F377CC34B0D"_guid;
constexpr size_t kIdeSecDevSize = 146;

// The drive whose page setup shows.
struct ShownDrive {
  size_t index = 0;
};
size_t& CurrentDrive() { return StateOf<Lifetime::kRun, ShownDrive>().index; }

Status WriteIdeSecDev(ByteSpan value) {
  return uefi::SetVariable(kIdeSecDevName, kIdeSecDevGuid, uefi::kVolatilePrivate, value);
}

Status FillStatus(Bytes& variable, size_t drive) {
  DriveSecurityStatus status = TRY(ReadAt<DriveSecurityStatus>(variable, 0));
  GetDriveSecurityStatus(status, drive);
  return WriteAt(variable, 0, status);
}

DrivePasswordKind KindOf(const engine::ControlRecord& control) {
  return control.offset == sizeof(DriveSecurityStatus) ? DrivePasswordKind::kUser : DrivePasswordKind::kMaster;
}

}  // namespace

void GetDriveSecurityStatus(DriveSecurityStatus& status, size_t drive) {
  CurrentDrive() = drive;
  const DriveSecurityEntry* entry = GetDriveEntry(drive);
  if (!entry) return;

  if (const Result<uint16_t> bits = ReadDriveStatus(*entry)) {
    status.supported = (*bits & Security::kSupported) != 0;
    status.enabled = (*bits & Security::kEnabled) != 0;
    status.locked = (*bits & Security::kLocked) != 0;
    status.frozen = (*bits & Security::kFrozen) != 0;
  }
  const Result<uint32_t> info = ReadDriveSecurityInfo(*entry);
  if (!info) return;
  status.master_password_usable = (*info & Security::kMasterPasswordUsable) != 0;
  status.user_password_installed = (*info & Security::kUserPasswordInstalled) != 0;
  status.no_change_allowed = status.locked || entry->unlocked_by_master || !status.user_password_installed;
  if (ReadBoardItem(BoardItem::kDriveMasterPassword) == 1) {
    status.master_password_offered = status.master_password_usable;
  }
}

void SelectDrive(size_t drive) {
  Bytes variable = engine::CopyCachedVariable(engine::kDriveSecurityVariable);
  if (IsOk(FillStatus(variable, drive))) Discard(engine::SetVariableSlice(engine::kDriveSecurityVariable, 0, variable));
}

void UpdateDriveSecuritySetupData() { SelectDrive(CurrentDrive()); }

uefi::StringId UpdateIdeSecDevVariable(size_t drive) {
  Result<Bytes> variable = uefi::GetVariableAlloc(kIdeSecDevName, kIdeSecDevGuid);
  if (variable && IsOk(FillStatus(*variable, drive))) Discard(WriteIdeSecDev(*variable));
  const DriveSecurityEntry* entry = GetDriveEntry(drive);
  return entry ? entry->label_id : 0;
}

void PublishDriveCount() {
  Bytes variable(kIdeSecDevSize);
  CopyInto(variable, BytesOf(DriveSecurityStatus{.drive_count = static_cast<uint16_t>(DriveList().size())}));
  Discard(WriteIdeSecDev(variable));
}

Status SetDrivePasswordControl(const engine::ControlRecord& control, TextView text) {
  if (control.variable != engine::kDriveSecurityVariable) return Status::kUnsupported;
  DriveSecurityEntry* drive = GetDriveEntry(CurrentDrive());
  if (!drive) {
    ShowNotice(engine::EngineString(str::kError), engine::EngineString(str::kDrivePasswordUnsupported));
    return Status::kDeviceError;
  }
  return IsOk(SetDrivePassword(text, *drive, KindOf(control))) ? Status::kSuccess : Status::kDeviceError;
}

Status VerifyDrivePasswordControl(const engine::ControlRecord& control, std::optional<TextView> text) {
  DriveSecurityEntry* drive = GetDriveEntry(CurrentDrive());
  if (!drive) return Status::kUnsupported;
  DriveSecurityStatus status{};
  GetDriveSecurityStatus(status, CurrentDrive());
  const DrivePasswordKind kind = KindOf(control);
  if (!status.enabled || (kind == DrivePasswordKind::kMaster && !status.master_password_usable)) {
    return Status::kUnsupported;
  }
  return !text || IsOk(UnlockDrive(*text, *drive, kind)) ? Status::kSuccess : Status::kUnsupported;
}

}  // namespace boot
