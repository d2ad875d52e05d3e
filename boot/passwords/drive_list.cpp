#include "boot/passwords/drive_list.h"

#include <algorithm>

#include "boot/options/disk_names.h"
#include "engine/hii/strings.h"
#include "platform/base/format.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/disk_info.h"
#include "platform/uefi/protocols.h"
#include "strings/security.h"

namespace boot {
namespace {

using uefi::DriveSecurityProtocol;
using BusKind = DriveSecurityProtocol::BusKind;
using ModelName = DriveSecurityProtocol::ModelName;

constexpr size_t kMaxLabelLength = 59;

struct Drives {
  std::vector<DriveSecurityEntry> entries;
  std::vector<uefi::Handle> handles;  // Of the last enumeration, listed or not.
  bool ports_are_numbered = false;
  bool frozen = false;

  // The storage driver's view of the entries.
  uint16_t shared_count = 0;
  DriveSecurityEntry* shared_list = nullptr;
};

Drives& Known() { return StateOf<Lifetime::kBoot, Drives>(); }

// A password as the drive takes it, for the length of one command.
class TypedPassword {
 public:
  explicit TypedPassword(TextView text) {
    std::ranges::transform(text.substr(0, bytes_.size()), bytes_.begin(),
                           [](char16_t character) { return static_cast<uint8_t>(ToUpperAscii(character)); });
  }
  TypedPassword(const TypedPassword&) = delete;
  TypedPassword& operator=(const TypedPassword&) = delete;
  ~TypedPassword() { Wipe(MutableBytesOf(bytes_)); }

  const uefi::DrivePassword& bytes() const { return bytes_; }

 private:
  uefi::DrivePassword bytes_{};
};

const void* PointerAt(const void* record, size_t offset) {
  return record ? *ReadAt<const void*>(BytesAt(record, offset + sizeof(void*)), offset) : nullptr;
}

const void* FindModelName(const DriveSecurityProtocol& security) {
  switch (security.bus_kind) {
    case BusKind::kIde:
      return PointerAt(security.device_record, ModelName::kIdeOffset);
    case BusKind::kAhci:
      return PointerAt(security.device_record, ModelName::kAhciOffset);
    case BusKind::kOther:
      return PointerAt(PointerAt(security.device_record, ModelName::kOtherRecordOffset), ModelName::kOtherOffset);
  }
  return nullptr;
}

Text ReadModelName(const DriveSecurityProtocol& security) {
  const auto* name = static_cast<const ModelName*>(FindModelName(security));
  if (!name || !name->text) return {};
  const char16_t* end = std::find(name->text, name->text + ModelName::kLength, u'\0');
  return Text(TrimTrailingBlanks(TextView(name->text, end)));
}

Result<uint32_t> ReadPortNumber(uefi::Handle handle) {
  auto* disk = uefi::HandleProtocol<uefi::DiskInfoProtocol>(handle);
  if (!disk) return Status::kUnsupported;
  uint32_t port = 0, multiplier_port = 0;
  Discard(disk->WhichIde(disk, &port, &multiplier_port));
  return port;
}

Result<Text> MakeLabel(uefi::Handle handle, BusKind bus, const Text& model, size_t position) {
  if (bus == BusKind::kOther) return model;
  uint32_t number = position;
  if (bus == BusKind::kAhci) {
    number = TRY(ReadPortNumber(handle));
    Known().ports_are_numbered = true;
  }
  const Text prefix = Known().ports_are_numbered ? u"P" : engine::EngineString(str::kDriveLabelPrefix);
  return Format(u"%s%d:%s", prefix, number, model);
}

uefi::StringId AddDriveString(TextView text) { return engine::AddStringAllLanguages(engine::EngineHiiHandle(), text); }

Result<DriveSecurityEntry> DescribeDrive(uefi::Handle handle, size_t position) {
  Drives& drives = Known();
  DriveSecurityEntry drive{.security = uefi::HandleProtocol<DriveSecurityProtocol>(handle),
                           .hii_handle = engine::EngineHiiHandle(),
                           .handle = handle};
  if (!drive.security) return Status::kUnsupported;
  drive.security->drive_count = &drives.shared_count;
  drive.security->drive_list = &drives.shared_list;
  if (!TRY(DevicePath::OfHandle(handle)).Contains(uefi::NodeKind::kPci)) return Status::kUnsupported;

  const Text model = ReadModelName(*drive.security);
  const Text label = TRY(MakeLabel(handle, drive.security->bus_kind, model, position));
  drive.locked = (TRY(ReadDriveStatus(drive)) & DriveSecurityProtocol::kLocked) != 0;
  drive.model_id = AddDriveString(model);
  drive.label_id = AddDriveString(TextView(label).substr(0, kMaxLabelLength));
  return drive;
}

}  // namespace

std::span<DriveSecurityEntry> BuildDriveList() {
  Drives& drives = Known();
  std::vector<uefi::Handle> handles = uefi::LocateHandles<DriveSecurityProtocol>();
  if (!drives.entries.empty() && std::ranges::is_permutation(handles, drives.handles)) return drives.entries;

  std::vector<DriveSecurityEntry> entries;
  entries.reserve(handles.size());  // Growing would leave copies of the passwords behind.
  for (const uefi::Handle handle : handles) {
    const auto known = std::ranges::find(drives.entries, handle, &DriveSecurityEntry::handle);
    if (known != drives.entries.end()) {
      entries.push_back(*known);
    } else if (const auto drive = DescribeDrive(handle, entries.size())) {
      entries.push_back(*drive);
    }
  }
  Wipe(std::as_writable_bytes(std::span(drives.entries)));
  drives.entries = std::move(entries);
  drives.handles = std::move(handles);
  drives.shared_count = drives.entries.size();
  drives.shared_list = drives.entries.empty() ? nullptr : drives.entries.data();
  return drives.entries;
}

std::span<DriveSecurityEntry> DriveList() { return Known().entries.empty() ? BuildDriveList() : Known().entries; }

DriveSecurityEntry* GetDriveEntry(size_t index) {
  const std::span<DriveSecurityEntry> list = DriveList();
  return index < list.size() ? &list[index] : nullptr;
}

Result<uint16_t> ReadDriveStatus(const DriveSecurityEntry& drive) {
  uint16_t status = 0;
  TRY(drive.security->GetStatus(drive.security, &status));
  return status;
}

Result<uint32_t> ReadDriveSecurityInfo(const DriveSecurityEntry& drive) {
  uint32_t info = 0;
  TRY(drive.security->GetSecurityInfo(drive.security, &info));
  return info;
}

Status UnlockDrive(TextView password, DriveSecurityEntry& drive, DrivePasswordKind kind) {
  const TypedPassword typed(password);
  if (IsError(drive.security->Unlock(drive.security, kind, &typed.bytes()))) return Status::kAccessDenied;
  drive.password = typed.bytes();
  drive.locked = false;
  if (kind == DrivePasswordKind::kMaster) drive.unlocked_by_master = true;
  return Status::kSuccess;
}

Status SetDrivePassword(TextView password, DriveSecurityEntry& drive, DrivePasswordKind kind) {
  if (TRY(ReadDriveStatus(drive)) & DriveSecurityProtocol::kLocked) return Status::kAccessDenied;
  if (password.empty()) return drive.security->DisablePassword(drive.security, kind, &drive.password);
  return drive.security->SetPassword(drive.security, kind, &TypedPassword(password).bytes(), 0);
}

void FreezeDrives() {
  Drives& drives = Known();
  if (drives.frozen) return;
  for (const uefi::Handle handle : uefi::LocateHandles<DriveSecurityProtocol>()) {
    auto* security = uefi::HandleProtocol<DriveSecurityProtocol>(handle);
    if (security && security->Freeze(security) == Status::kSuccess) drives.frozen = true;
  }
}

bool DrivesFrozen() { return Known().frozen; }

}  // namespace boot
