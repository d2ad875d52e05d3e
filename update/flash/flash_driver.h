// The hand-over from the firmware's own flash driver to the one that a BIOS file carries. No code of the file runs
// until the firmware's driver has accepted the whole file.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/flash.h"

namespace update {

struct BiosInfo {
  std::string model;
  std::string version;
  std::string date;
};

// As the firmware's flash driver gave it before any file was checked; nothing without such a driver.
std::optional<std::string> RunningBiosModel();

enum class FileVerdict : uint8_t {
  kAccepted,
  kNotUefiBios,    // It has no flash driver that starts.
  kNotProperBios,  // One of the two drivers refuses it, or is not there to ask.
};

// One attempt to update from a file, which must outlive it. Whatever the outcome, its end puts the firmware's own
// driver back.
class FlashAttempt {
 public:
  using ProgressHandler = std::function<void(uint32_t done, uint32_t total)>;

  explicit FlashAttempt(ByteSpan file) : file_(file) {}
  FlashAttempt(const FlashAttempt&) = delete;
  FlashAttempt& operator=(const FlashAttempt&) = delete;
  ~FlashAttempt();

  // Starts the file's driver, and has that check the file in its turn.
  FileVerdict LoadFlashDriverFromImage();

  // These are for a file that was accepted.
  BiosInfo NewBiosInfo() const;
  Status Update(const ProgressHandler& on_progress);
  std::string ErrorText() const;

 private:
  struct Instance {
    uefi::Handle handle;
    uefi::FlashProtocol* protocol;
  };

  static std::vector<Instance> UninstallFlashProtocols();
  Status StartDriver(ByteSpan executable);

  ByteSpan file_;
  uefi::Handle driver_image_ = nullptr;
  uefi::FlashProtocol* driver_ = nullptr;
  std::vector<Instance> displaced_;
};

}  // namespace update
