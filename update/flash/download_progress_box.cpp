#include "update/flash/download_progress_box.h"

#include <string_view>

#include "engine/hii/strings.h"
#include "platform/uefi/protocols.h"
#include "strings/flash.h"

namespace update {
namespace {

using uefi::ProgressBoxMode;

constexpr std::u16string_view kProgressTitle = u"VORN Network";
constexpr uefi::Duration kProgressPeriod = uefi::Milliseconds(100);

void EFIAPI DownloadProgressTick(uefi::EventHandle, void* context) {
  static_cast<DownloadProgressBox*>(context)->due = true;
}

}  // namespace

Status ShowDownloadProgress(DownloadProgressBox& progress, bool open) {
  if (open == (progress.service != nullptr)) return Status::kInvalidParameter;
  if (!open) {
    progress.timer.Close();
    Discard(progress.service->PostProgressBox(ProgressBoxMode::kClose, kProgressTitle.data(),
                                              engine::EngineString(str::kDownloadingFile).c_str(), nullptr, 0,
                                              &progress.box, nullptr));
    progress.service = nullptr;
    return Status::kSuccess;
  }
  auto* service = uefi::LocateProtocol<uefi::PostScreenService>();
  // Whoever stands in for the service may leave out what it does not show.
  if (service == nullptr || service->PostProgressBox == nullptr) return Status::kNotFound;
  TRY(service->PostProgressBox(ProgressBoxMode::kOpen, kProgressTitle.data(),
                               engine::EngineString(str::kDownloadingFile).c_str(), nullptr, 0, &progress.box,
                               nullptr));
  progress.service = service;
  progress.due = false;
  progress.timer =
      TRY(uefi::Event::Timer(uefi::TimerDelay::kPeriodic, kProgressPeriod, DownloadProgressTick, &progress));
  return Status::kSuccess;
}

void RedrawDownloadProgress(DownloadProgressBox& progress, const std::function<unsigned()>& percent) {
  if (progress.service == nullptr || !progress.due) return;
  progress.due = false;
  Discard(progress.service->PostProgressBox(ProgressBoxMode::kUpdate, kProgressTitle.data(),
                                            engine::EngineString(str::kDownloadingFile).c_str(), nullptr, percent(),
                                            &progress.box, nullptr));
}

}  // namespace update
