#include "update/flash/flash_driver.h"

#include <cstring>

#include "platform/base/lifetime.h"
#include "platform/base/log.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/protocols.h"
#include "update/flash/image_walker.h"

namespace update {
namespace {

using uefi::BiosCapsuleHeader;
using uefi::FlashProtocol;

// Every flash driver expects these two; what they mean is its own affair.
constexpr uint32_t kFlashOptions = 0x40101;
constexpr uint64_t kFlashMode = 16;

constexpr size_t kLongestDriverText = 255;

struct FlashDriverState {
  // Of the firmware's own driver, before a check by the driver of a file replaced it.
  std::optional<std::string> running_model;
  // While an update runs, since the driver's callback has no context.
  const std::function<void()>* progress_listener = nullptr;
};

FlashDriverState& State() { return StateOf<Lifetime::kBoot, FlashDriverState>(); }

void EFIAPI FlashProgressCallback() {
  if (const auto* listener = State().progress_listener) (*listener)();
}

std::string DriverText(const char* text) {
  return text != nullptr ? std::string(text, strnlen(text, kLongestDriverText)) : std::string();
}

// Where to look for the file's driver. It is never beyond the size in the header, which is all that a check covers.
Result<ByteSpan> FirmwareImageIn(ByteSpan file) {
  const auto header = TRY(ReadAt<BiosCapsuleHeader>(file, 0));
  if (Guid(header.guid) != BiosCapsuleHeader::kGuid) return file;
  if (header.file_size != file.size()) return Slice(file, 0, header.file_size);
  if (header.image_offset >= file.size()) return Status::kBadBufferSize;
  return file.subspan(header.image_offset);
}

Result<Bytes> FindFlashDriver(ByteSpan file) {
  return FindImageSection(TRY(FirmwareImageIn(file)), uefi::kFlashDriverFile, uefi::SectionType::kPe32);
}

Status CheckBiosImage(ByteSpan file, FlashProtocol* driver) {
  if (driver == nullptr) return Status::kNotFound;
  *driver->info->options = kFlashOptions;
  const uint32_t result = driver->Check(file.data(), FlashProgressCallback, kFlashMode);
  return result == FlashProtocol::kSuccess ? Status::kSuccess : Status::kUnsupported;
}

bool Passed(const char* step, Status status) {
  Log("flash: %a: %r", step, status);
  return IsOk(status);
}

}  // namespace

std::optional<std::string> RunningBiosModel() {
  std::optional<std::string>& model = State().running_model;
  if (!model) {
    if (const auto* driver = uefi::LocateProtocol<FlashProtocol>()) model = DriverText(driver->info->model);
  }
  return model;
}

FlashAttempt::~FlashAttempt() {
  if (driver_image_ == nullptr) return;
  Discard(uefi::Boot().UnloadImage(driver_image_));
  UninstallFlashProtocols();
  for (Instance& instance : displaced_) {
    if (IsOk(uefi::InstallProtocol(instance.handle, *instance.protocol))) continue;
    // A handle goes away with its last protocol.
    instance.handle = nullptr;
    Discard(uefi::InstallProtocol(instance.handle, *instance.protocol));
  }
}

FileVerdict FlashAttempt::LoadFlashDriverFromImage() {
  RunningBiosModel();  // A check overwrites it.

  const Result<Bytes> executable = FindFlashDriver(file_);
  if (!Passed("looking for the file's driver", executable.status())) return FileVerdict::kNotUefiBios;
  if (!Passed("check by the firmware's driver", CheckBiosImage(file_, uefi::LocateProtocol<FlashProtocol>()))) {
    return FileVerdict::kNotProperBios;
  }
  if (!Passed("starting the file's driver", StartDriver(*executable))) return FileVerdict::kNotUefiBios;
  driver_ = uefi::LocateProtocol<FlashProtocol>();
  if (!Passed("check by the file's driver", CheckBiosImage(file_, driver_))) return FileVerdict::kNotProperBios;
  return FileVerdict::kAccepted;
}

std::vector<FlashAttempt::Instance> FlashAttempt::UninstallFlashProtocols() {
  std::vector<Instance> removed;
  for (uefi::Handle handle : uefi::LocateHandles<FlashProtocol>()) {
    auto* protocol = uefi::HandleProtocol<FlashProtocol>(handle);
    if (IsOk(uefi::UninstallProtocol(handle, *protocol))) removed.push_back({handle, protocol});
  }
  return removed;
}

Status FlashAttempt::StartDriver(ByteSpan executable) {
  uefi::Handle image = nullptr;
  const Status loaded =
      uefi::Boot().LoadImage(false, uefi::ImageHandle(), nullptr, executable.data(), executable.size(), &image);
  // With this error alone the image is loaded all the same.
  if (loaded == Status::kSecurityViolation && image != nullptr) Discard(uefi::Boot().UnloadImage(image));
  TRY(loaded);

  driver_image_ = image;
  displaced_ = UninstallFlashProtocols();
  return uefi::Boot().StartImage(image, nullptr, nullptr);
}

BiosInfo FlashAttempt::NewBiosInfo() const {
  const uefi::FlashInfoBlock& info = *driver_->info;
  return {DriverText(info.model), DriverText(info.major_version) + DriverText(info.minor_version),
          DriverText(info.date)};
}

Status FlashAttempt::Update(const ProgressHandler& on_progress) {
  const uint32_t* progress_counter = driver_->info->remaining_work;
  const uint32_t progress_start = *progress_counter;
  const std::function<void()> listener = [&] {
    if (*progress_counter <= progress_start) on_progress(progress_start - *progress_counter, progress_start);
  };
  const ScopedValue listening(State().progress_listener, &listener);

  *driver_->info->options = kFlashOptions;
  const uint32_t result = driver_->Update(file_.data(), FlashProgressCallback, kFlashMode);
  Log("flash: the update ended with result %d", result);
  return result == FlashProtocol::kSuccess ? Status::kSuccess : Status::kUnsupported;
}

std::string FlashAttempt::ErrorText() const { return DriverText(driver_->info->error_text); }

}  // namespace update
