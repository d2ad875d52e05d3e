#include "frontend/storage/screen_capture.h"

#include "codec/bmp.h"
#include "engine/hii/strings.h"
#include "frontend/dialogs/dialog_box.h"
#include "frontend/dialogs/popups.h"
#include "frontend/storage/volumes.h"
#include "gui/render/render_root.h"
#include "platform/base/format.h"
#include "platform/base/lifetime.h"
#include "platform/base/log.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/system_table.h"
#include "strings/common.h"
#include "strings/storage.h"

namespace frontend {
namespace {

constexpr int kFirstYear = 2000;
constexpr int kDriveListHeight = 280;

struct Capture {
  bool busy = false;
};

std::optional<size_t> ChooseDrive(const std::vector<Volume>& drives) {
  std::vector<Text> names;
  for (const Volume& drive : drives) names.push_back(drive.sized_name);

  std::optional<size_t> choice;
  DialogBox dialog("screen capture", kListFrame, str::kSelectUsbDrive);
  dialog.AddDivider();
  dialog.AddList([&] { return names; },
                 [&](size_t drive) {
                   choice = drive;
                   dialog.Accept();
                 },
                 kDriveListHeight);
  dialog.AddButtons({{str::kCancel, [&] { dialog.Dismiss(); }}});
  dialog.Run();
  return choice;
}

Text PicturePath(const Volume& drive) {
  uefi::Time now{};
  Discard(uefi::Runtime().GetTime(&now, nullptr));
  return Format(u"%s%02d%02d%02d%02d%02d%02d.BMP", drive.plain_name, now.year - kFirstYear, now.month, now.day,
                now.hour, now.minute, now.second);
}

void ReportFailure(uefi::StringId reason) { ShowMessageBox({str::kCaptureFailed, reason}); }

// Why the picture is not on the drive, as the box tells it.
uefi::StringId FailureReason(Status status) {
  if (IsRefusedByDrive(status)) return str::kUsbFormatUnsupported;
  // Pulled after it was chosen.
  if (status == Status::kNoMedia || status == Status::kMediaChanged) return str::kCaptureNeedsUsbDrive;
  return str::kUsbDriveFull;
}

void SavePicture(const Result<Bytes>& picture, const Volume& drive) {
  if (!picture) return ReportFailure(str::kUsbDriveFull);
  const Text path = PicturePath(drive);
  if (const Status status = ReplaceVolumeFile(drive, path, *picture); IsError(status)) {
    Log("capture: %s was not saved: %r", path, status);
    return ReportFailure(FailureReason(status));
  }
  Log("capture: saved %s", path);
  ShowMessageBoxStrings(engine::EngineString(str::kCaptureSucceeded),
                        Format(u"%s %s", engine::EngineString(str::kImageSavedIn), path));
}

}  // namespace

void OnScreenCaptureKey() {
  bool& busy = StateOf<Lifetime::kRun, Capture>().busy;
  if (busy) return;
  const ScopedValue capturing(busy, true);

  // The capture lists the drives for itself: the page beneath holds those it lists, and their numbers stay as it shows
  // them.
  const FileSystemList volumes = EnumerateFileSystems();
  if (volumes.usb_volumes.empty()) return ReportFailure(str::kCaptureNeedsUsbDrive);
  const Result<Bytes> picture = codec::EncodeBmp(*gui::CRenderRoot::Instance().GetScreenBitmap());
  const std::vector<Volume>& drives = volumes.usb_volumes;
  Log("capture: %d USB drives to choose from", drives.size());
  if (const std::optional<size_t> drive = ChooseDrive(drives)) SavePicture(picture, drives[*drive]);
}

}  // namespace frontend
