#include "board/drive_security/drive_security.h"

#include <algorithm>
#include <deque>

#include "board/drive_security/drive_lock.h"
#include "platform/base/global.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/disk_info.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocols.h"

namespace board {
namespace {

using uefi::BlockIoProtocol;
using uefi::DriveSecurityProtocol;
using ModelName = DriveSecurityProtocol::ModelName;

struct DeviceRecord {
  std::array<std::byte, ModelName::kAhciOffset> unused;
  const ModelName* model_name;
};

// The interfaces point into this, so it never moves.
struct Drive : DriveSecurityProtocol {
  Drive(BlockIoProtocol* disk, uint32_t port, Text model);
  Drive(const Drive&) = delete;
  Drive& operator=(const Drive&) = delete;

  DriveLock lock;
  BlockIoProtocol* const disk;
  const BlockIoProtocol unguarded = *disk;
  const Text model;
  const ModelName model_name{"en", model.c_str()};
  const DeviceRecord record{.model_name = &model_name};
};

struct Drives {
  std::deque<Drive> all;
  uefi::Event arrivals;
};

constinit Global<Drives> drives;

template <auto kCommand, typename... Arguments>
Status EFIAPI Command(DriveSecurityProtocol* self, uefi::DrivePasswordKind kind, const uefi::DrivePassword* password,
                      Arguments...) {
  return password ? (static_cast<Drive*>(self)->lock.*kCommand)(kind, *password) : Status::kInvalidParameter;
}

template <auto kQuery, typename Bits>
Status EFIAPI Query(DriveSecurityProtocol* self, Bits* bits) {
  if (!bits) return Status::kInvalidParameter;
  *bits = (static_cast<Drive*>(self)->lock.*kQuery)();
  return Status::kSuccess;
}

Status EFIAPI FreezeDrive(DriveSecurityProtocol* self) { return static_cast<Drive*>(self)->lock.Freeze(); }

template <auto kTransfer, typename... Arguments>
Status EFIAPI UnlessLocked(BlockIoProtocol* disk, Arguments... arguments) {
  // A disk that has been connected anew may have the address of its former self.
  const Drive& drive =
      *std::find_if(drives->all.rbegin(), drives->all.rend(), [&](auto& each) { return each.disk == disk; });
  return drive.lock.locked() ? Status::kDeviceError : (drive.unguarded.*kTransfer)(disk, arguments...);
}

Drive::Drive(BlockIoProtocol* block_io, uint32_t port, Text name)
    : DriveSecurityProtocol{.GetStatus = Query<&DriveLock::GetStatus>,
                            .SetPassword = Command<&DriveLock::SetPassword>,
                            .Unlock = Command<&DriveLock::Unlock>,
                            .DisablePassword = Command<&DriveLock::DisablePassword>,
                            .Freeze = FreezeDrive,
                            .GetSecurityInfo = Query<&DriveLock::GetSecurityInfo>,
                            .device_record = &record,
                            .bus_kind = BusKind::kAhci},
      lock(port),
      disk(block_io),
      model(std::move(name)) {
  disk->ReadBlocks = UnlessLocked<&BlockIoProtocol::ReadBlocks>;
  disk->WriteBlocks = UnlessLocked<&BlockIoProtocol::WriteBlocks>;
}

// IDENTIFY DEVICE has two characters in each word, the first in its high byte.
Result<Text> ReadModel(uefi::DiskInfoProtocol& info) {
  constexpr size_t kModelWord = 27;
  std::array<uint16_t, 256> identify{};
  uint32_t size = sizeof(identify);
  TRY(info.Identify(&info, identify.data(), &size));
  Text model;
  for (const uint16_t word : std::span(identify).subspan(kModelWord, ModelName::kLength / 2)) {
    model += {static_cast<char16_t>(word >> 8), static_cast<char16_t>(word & 0xFF)};
  }
  return model;
}

Status AddSecurity(uefi::Handle handle) {
  auto* info = uefi::HandleProtocol<uefi::DiskInfoProtocol>(handle);
  auto* disk = uefi::HandleProtocol<BlockIoProtocol>(handle);
  if (!info || !disk || disk->media->removable_media ||
      (info->interface != info->kAhci && info->interface != info->kIde)) {
    return Status::kUnsupported;
  }
  uint32_t port = 0, multiplier_port = 0;
  TRY(info->WhichIde(info, &port, &multiplier_port));
  Drive& drive = drives->all.emplace_back(disk, port, TRY(ReadModel(*info)));
  TRY(uefi::InstallProtocol<DriveSecurityProtocol>(handle, drive));
  return uefi::InstallProtocol(handle, DriveSecurityProtocol::kDrivesPresent, nullptr);
}

void EFIAPI OnDiskArrived(uefi::EventHandle, void*) {
  while (const uefi::Handle handle = drives->arrivals.NextNotifiedHandle()) Discard(AddSecurity(handle));
}

}  // namespace

Status StartDriveSecurity() {
  drives->arrivals = TRY(uefi::Event::OnProtocol(uefi::DiskInfoProtocol::kGuid, OnDiskArrived));
  return Status::kSuccess;
}

}  // namespace board
