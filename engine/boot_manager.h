// All that the engine asks of the boot manager. The defaults describe a machine without one, so the engine also works
// on its own.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/text.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/types.h"

namespace engine {

enum class LoadOptionKind { kBoot, kDriver };

// The boot or the driver options, as far as their order variable depends on them.
struct LoadOptionSummary {
  size_t count = 0;
  uint16_t placeholder = 0xFFFF;   // Stands for "Disabled" in a cached order.
  std::vector<uint16_t> disabled;  // The numbers of the options that are neither active nor hidden.
};

// The group of "LegacyDevOrder" that the legacy device page shows.
struct LegacyGroupExtent {
  size_t offset = 0;
  size_t device_count = 0;
};

class BootManager {
 public:
  // The driver's entry calls these four in this order.
  virtual void AllocScreenBuffers() {}
  // Sets the phase to "loaded" and installs the service on a new handle.
  virtual Status InstallPostScreenService(uefi::Handle& /*handle*/) { return Status::kSuccess; }
  virtual void InstallBgrtInvalidate(uefi::Handle /*handle*/) {}
  virtual Status RegisterConsoleNotifications() { return Status::kSuccess; }
  // The entry has failed and the image is about to be unloaded: removes every protocol and event of the boot manager,
  // those of the driver-entry hook included.
  virtual void Withdraw(uefi::Handle /*handle*/) {}

  // Starts the POST screen unless the consoles have done so.
  virtual void EnsurePostScreen() {}
  // Runs setup for SendForm: stops the hot-key timer, and leaves the request to enter setup as it was.
  virtual Status EnterSetupForDriver();
  virtual bool IsSetupActive() const { return false; }
  // True once graphical setup, the boot menu or booting has begun.
  virtual bool IsPastSetupEntry() const { return false; }
  // True after a login with the user password while an administrator password is installed.
  virtual bool IsAccessRestricted() const { return false; }

  // Fills the version line's placeholders from the platform's version record, if there is one.
  virtual std::optional<Text> FormatVersionText(TextView /*format*/) const { return std::nullopt; }

  virtual Text DescribeDevicePath(const DevicePath& /*path*/) const { return {}; }

  // What the engine's hooks run when a board's table leaves them out.
  virtual void DefaultDriverEntryHook() {}
  virtual void DefaultPasswordEncoding(MutableByteSpan /*field*/) const {}

  virtual LoadOptionSummary SummarizeOptions(LoadOptionKind /*kind*/) const { return {}; }
  // Nothing when no group is selected, or its boot option is gone.
  virtual std::optional<LegacyGroupExtent> CurrentLegacyGroup() const { return std::nullopt; }

 protected:
  ~BootManager() = default;
};

// Null detaches.
void AttachBootManager(BootManager* manager);
BootManager& AttachedBootManager();

}  // namespace engine
