#include "frontend/monitor/hardware_monitor.h"

#include "frontend/fans/fan_profiles.h"
#include "frontend/monitor/drive_texts.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/setup_access.h"

namespace frontend {
namespace {

constinit uefi::MemoryProfileProtocol* memory_profiles = nullptr;

}  // namespace

void StartHardwareMonitor() {
  if (uefi::LocateProtocol<uefi::SetupAccessProtocol>() == nullptr) return;
  memory_profiles = uefi::LocateProtocol<uefi::MemoryProfileProtocol>();
  BuildFanProfiles();
  BuildDriveTexts();
}

uefi::MemoryProfileProtocol* MemoryProfiles() { return memory_profiles; }

}  // namespace frontend
