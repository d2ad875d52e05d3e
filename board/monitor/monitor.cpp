#include "board/monitor/monitor.h"

#include "board/monitor/fans.h"
#include "board/monitor/inventory.h"
#include "board/monitor/memory_controller.h"
#include "board/monitor/memory_profiles.h"
#include "board/monitor/sensors.h"
#include "board/monitor/supplies.h"
#include "platform/base/result.h"

namespace board {

Status StartMonitor() {
  TRY(PublishInventory());
  TRY(PublishMemoryProfiles());
  TRY(PublishMemoryController());
  TRY(PublishSupplies());
  TRY(PublishFanController());
  return PublishSensors();
}

}  // namespace board
