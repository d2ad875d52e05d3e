#include "frontend/monitor/hardware_monitor.h"

#include "frontend/fans/fan_profiles.h"
#include "frontend/monitor/board_info.h"
#include "frontend/monitor/drive_texts.h"
#include "platform/base/lifetime.h"
#include "platform/base/log.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/setup_access.h"

namespace frontend {
namespace {

// Found again at every start.
struct HardwareMonitor {
  uefi::MemoryProfileProtocol* memory_profiles = nullptr;
};

HardwareMonitor& Monitor() { return StateOf<Lifetime::kRun, HardwareMonitor>(); }

}  // namespace

void StartHardwareMonitor() {
  if (uefi::LocateProtocol<uefi::SetupAccessProtocol>() == nullptr) return;
  Monitor().memory_profiles = uefi::LocateProtocol<uefi::MemoryProfileProtocol>();
  BuildFanProfiles();
  BuildDriveTexts();
  // What the dashboard will show of the machine.
  if (const std::optional<BoardInfo> processor = GetBoardInfoText(BoardInfoItem::kProcessorName)) {
    Log("Hardware monitor: %s, %d MB", processor->text, ReadMonitorValue(MonitorValue::kMemoryMegabytes));
  }
}

uefi::MemoryProfileProtocol* MemoryProfiles() { return Monitor().memory_profiles; }

}  // namespace frontend
