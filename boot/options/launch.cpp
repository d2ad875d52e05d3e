#include "boot/options/launch.h"

#include "boot/flow/boot_flow.h"
#include "boot/options/devices.h"
#include "boot/options/legacy_bios.h"
#include "boot/options/secure_boot_violation.h"
#include "boot/options/shell_watch.h"
#include "boot/passwords/drive_list.h"
#include "boot/post/bgrt.h"
#include "boot/post/graphics.h"
#include "boot/post/post_screen.h"
#include "boot/state.h"
#include "boot/text/text_screen.h"
#include "engine/startup/hooks.h"
#include "platform/base/log.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/platform_boot.h"
#include "platform/uefi/simple_file_system.h"
#include "platform/uefi/simple_text_output.h"
#include "platform/uefi/status_code.h"
#include "platform/uefi/variable.h"

namespace boot {
namespace {

using uefi::Handle;

constexpr Guid kAfterBootEvent = "8C12A959-70BC-4362-B437-B80514A1916E"_guid;
constexpr Guid kBootMenuMarker = "C8AC3A9A-3AEA-4526-A2A3-B57E7F68C37E"_guid;

constexpr uint32_t kReadyToBootCode = 0x0305'1001;
constexpr uint32_t kLoadFailedCode = 0x0305'1002;
constexpr uint32_t kStartFailedCode = 0x0305'1003;

// "BootCurrent" names the option for as long as this object lives.
class BootCurrent {
 public:
  explicit BootCurrent(uint16_t number) { Set(BytesOf(number)); }
  BootCurrent(const BootCurrent&) = delete;
  BootCurrent& operator=(const BootCurrent&) = delete;
  ~BootCurrent() { Set({}); }

 private:
  static void Set(ByteSpan value) {
    Discard(uefi::SetVariable(u"BootCurrent", uefi::kGlobalVariableGuid, uefi::kVolatilePublic, value));
  }
};

void PrepareLegacyBoot() {
  engine::CallHooks(engine::kHookBeforeLegacyBoot);
  RemoveBgrt();
}

void PrepareEfiBoot() {
  engine::CallHooks(engine::kHookBeforeEfiBoot, CancelAuxTimer);
  RestoreBootGraphicsMode();
  uefi::SignalProtocolEvent(kBeforeStartEvent);
  RegisterShellNotifications();
}

Status PassThrough(const DevicePath& path) {
  if (LegacyDeviceType(path)) {
    PrepareLegacyBoot();
  } else {
    PrepareEfiBoot();
  }
  const auto* platform = uefi::LocateProtocol<uefi::PassThroughBootProtocol>();
  const Status status = platform ? platform->Boot() : Status::kUnsupported;
  uefi::SignalProtocolEvent(kAfterBootEvent);
  return status;
}

Status LaunchLegacy(const DevicePath& path) {
  if (GetScreenMode() == uefi::ScreenMode::kGraphics) {
    SetScreenMode(uefi::ScreenMode::kText);
    InvalidateBgrt();
  }
  PrepareLegacyBoot();
  const Status status = LegacyBoot(path.raw());
  ShowLegacySecureBootViolation(status);
  engine::CallHooks(engine::kHookAfterLegacyBoot);
  return status;
}

Result<Handle> LoadOrExplain(const DevicePath& path) {
  const Result<Handle> image = LoadBootImage(path);
  ShowSecureBootViolation(image.status());
  return image;
}

Result<Handle> FindRemovableMedium(const DevicePath& path) {
  if (const Result<Handle> usb = FindUsbBootDevice(path)) return usb;
  const auto volume = LocateDevice<uefi::SimpleFileSystemProtocol>(path);
  if (!volume || !volume->whole_path) return Status::kNotFound;
  return volume->handle;
}

// A drive notices that its medium has changed only when it is read.
void DetectMedium(Handle volume) {
  auto* drive = uefi::HandleProtocol<uefi::BlockIoProtocol>(volume);
  if (!drive) return;
  if (Result<Bytes> block = AllocateBytes(drive->media->block_size)) {
    Discard(drive->ReadBlocks(drive, drive->media->media_id, 0, block->size(), block->data()));
  }
}

Result<Handle> LoadWithFallbacks(const DevicePath& option_path) {
  const DevicePath path = IsShortHardDrivePath(option_path) ? TRY(ExpandHardDrivePath(option_path)) : option_path;
  Result<Handle> image = LoadOrExplain(path);
  if (!image && IsOk(RepairBootDevice(path))) image = LoadOrExplain(path);
  if (image) return image;

  const Result<Handle> volume = FindRemovableMedium(path);
  if (!volume) return IsSecureBootRefusal(image.status()) ? image : volume;
  DetectMedium(*volume);
  return LoadOrExplain(FileDevicePath(*volume, kRemovableMediaLoader));
}

Status StartImage(Handle image, ByteSpan optional_data) {
  HideCursor();
  Bytes load_options = Copy(optional_data);  // The image may write to them.
  if (auto* loaded = uefi::HandleProtocol<uefi::LoadedImageProtocol>(image)) {
    loaded->load_options = load_options.data();
    loaded->load_options_size = load_options.size();
  }

  PrepareEfiBoot();
  const Status status = uefi::Boot().StartImage(image, nullptr, nullptr);
  CloseShellNotifications();
  engine::CallHooks(engine::kHookAfterEfiBoot);
  uefi::SignalProtocolEvent(kAfterBootEvent);

  ClearGraphicsScreen();
  if (IsError(status)) {
    ClearConsole(kWhiteOnBlack);
    MarkScreenDirty();
  } else {
    InvalidateBgrt();
  }
  return status;
}

Status LaunchEfi(const DevicePath& path, ByteSpan optional_data, ReportFailure report) {
  const uefi::ScopedTpl level(uefi::Tpl::kApplication);
  const Result<Handle> image = LoadWithFallbacks(path);
  const Status status = image ? StartImage(*image, optional_data) : image.status();
  if (IsError(status) && report == ReportFailure::kYes) {
    Discard(uefi::ReportStatusCodeValue(uefi::kMajorErrorCode, image ? kStartFailedCode : kLoadFailedCode));
  }
  return status;
}

// Takes a copy, because what is started may enter setup and change the list.
Status LaunchRecord(BootOptionRecord option) {
  Log("Booting %s: %s", option.variable_name, option.description);
  const Status status = LaunchBootOption(option.path, option.optional_data, ReportFailure::kYes);
  Log("%s ended: %r", option.variable_name, status);
  return status;
}

// The path that `file` would have on each volume with the protocol.
template <typename Protocol>
std::vector<DevicePath> OnEveryVolume(const DevicePath& file) {
  std::vector<DevicePath> paths;
  for (Handle volume : uefi::LocateHandles<Protocol>()) {
    if (const auto volume_path = DevicePath::OfHandle(volume)) paths.push_back(AppendDevicePath(*volume_path, file));
  }
  return paths;
}

std::vector<DevicePath> FindFileOnFileSystems(TextView file) {
  return OnEveryVolume<uefi::SimpleFileSystemProtocol>(FileDevicePath(nullptr, file));
}

Status LaunchUntilOneSucceeds(std::span<const DevicePath> paths) {
  Status status = Status::kUnsupported;
  for (const DevicePath& path : paths) {
    status = LaunchBootOption(path, {}, ReportFailure::kNo);
    if (IsOk(status)) break;
  }
  return status;
}

}  // namespace

Status LaunchBootOption(const DevicePath& path, ByteSpan optional_data, ReportFailure report) {
  const PostPhase phase = std::exchange(State().post_status, PostPhase::kBooting);
  ScopeExit restore_phase([phase] { State().post_status = phase; });
  TRY(uefi::SignalEventGroup(uefi::kEventGroupReadyToBoot));
  Discard(uefi::ReportStatusCodeValue(uefi::kProgressCode, kReadyToBootCode));
  FreezeDrives();

  if (State().boot_flow == BootFlow::kPassThrough) {
    restore_phase.Dismiss();
    return PassThrough(path);
  }
  if (!LegacyDeviceType(path)) return LaunchEfi(path, optional_data, report);

  const Status status = LaunchLegacy(path);
  State().post_status = phase;
  uefi::SignalProtocolEvent(kAfterBootEvent);
  return status;
}

Status LaunchBootOptionByNumber(uint16_t number, std::span<const uint16_t> order) {
  const BootOptionRecord* option = FindBootOption(number);
  if (!option) return Status::kNotFound;
  const BootCurrent current(number);
  if (State().boot_flow != BootFlow::kPassThrough) {
    Discard(SetBbsPriorities(order.empty() ? std::span<const uint16_t>(&number, 1) : order));
  }
  return LaunchRecord(*option);
}

Status BootPopupEntry(size_t index, EntryOrder order) {
  engine::CallHooks(engine::kHookBbsEntryChosen);
  if (BootOptions().options.empty()) return Status::kNotFound;
  const std::optional<BootEntry> entry = FindBootEntry(index, order);
  if (!entry) return Status::kOutOfResources;
  if (entry->device && IsError(PrioritizeLegacyDevice(entry->option->devices[*entry->device]))) {
    return Status::kUnsupported;
  }

  const BootCurrent current(entry->option->number);
  const auto marker = uefi::InstalledProtocol::Install(kBootMenuMarker, nullptr);
  return LaunchRecord(*entry->option);
}

Status BootFvFile(const Guid& file) {
  return LaunchUntilOneSucceeds(
      OnEveryVolume<uefi::FirmwareVolume2Protocol>(DevicePath().Append(uefi::FirmwareFileNode{file})));
}

Status BootFilePathList(TextView paths) {
  Status status = Status::kUnsupported;
  while (!paths.empty() && IsError(status)) {
    const TextView file = paths.substr(0, paths.find(u'|'));
    paths.remove_prefix(std::min(file.size() + 1, paths.size()));
    status = LaunchUntilOneSucceeds(FindFileOnFileSystems(file));
  }
  return status;
}

}  // namespace boot
