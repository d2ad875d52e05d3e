#include "frontend/storage/screen_capture.h"

#include "codec/bmp.h"
#include "engine/hii/strings.h"
#include "frontend/dialogs/dialog_box.h"
#include "frontend/dialogs/popups.h"
#include "frontend/run_state.h"
#include "frontend/storage/volumes.h"
#include "gui/render/render_root.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/file.h"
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

void SavePicture(const Result<Bytes>& picture, const Volume& drive) {
  if (!picture) return ReportFailure(str::kUsbDriveFull);
  const Text path = PicturePath(drive);
  Result<uefi::File> file = CreateVolumeFile(path);
  // A drive that no longer opens at all was pulled after it was chosen; one that opens cannot take our files.
  if (!file)
    return ReportFailure(uefi::OpenVolume(drive.handle) ? str::kUsbFormatUnsupported : str::kCaptureNeedsUsbDrive);
  if (IsError(FinishFile(std::move(*file), *picture))) return ReportFailure(str::kUsbDriveFull);
  Log("capture: saved %s", path);
  ShowMessageBoxStrings(engine::EngineString(str::kCaptureSucceeded),
                        Format(u"%s %s", engine::EngineString(str::kImageSavedIn), path));
}

}  // namespace

void OnScreenCaptureKey() {
  bool& busy = RunState<Capture>().busy;
  if (busy) return;
  const ScopedValue capturing(busy, true);

  // The list is not freed afterwards: a file browser beneath the dialog may still be using it.
  if (IsError(RefreshFileSystemList()) || FileSystems().usb_volumes.empty()) {
    return ReportFailure(str::kCaptureNeedsUsbDrive);
  }
  const Result<Bytes> picture = codec::EncodeBmp(*gui::CRenderRoot::Instance().GetScreenBitmap());
  const std::vector<Volume>& drives = FileSystems().usb_volumes;
  if (const std::optional<size_t> drive = ChooseDrive(drives)) SavePicture(picture, drives[*drive]);
}

}  // namespace frontend
