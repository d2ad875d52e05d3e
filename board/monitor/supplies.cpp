#include "board/monitor/supplies.h"

#include <array>

#include "board/monitor/memory_profiles.h"
#include "forms/board.h"
#include "platform/uefi/board_monitor.h"
#include "platform/uefi/protocols.h"

namespace board {
namespace {

using namespace board_forms;
using uefi::VoltageProtocol;

enum class CoreVoltageMode : uint8_t { kAuto, kManual, kOffset };

uint32_t SavedCoreMillivolts() {
  constexpr uint32_t kStandard = 1200, kSavingOrBoost = 100;
  const uint32_t requested =
      kStandard + kSavingOrBoost * kPerformanceBoost.ValueOr(0) - kSavingOrBoost * kPowerSaving.ValueOr(0);
  const uint32_t offset = kCoreVoltageOffset.ValueOr(0);
  switch (static_cast<CoreVoltageMode>(kCoreVoltageMode.ValueOr(0))) {
    case CoreVoltageMode::kManual:
      return kCoreVoltage.ValueOr(requested);
    case CoreVoltageMode::kOffset:
      return kCoreVoltageOffsetSign.ValueOr(0) == 0 ? requested + offset : requested - offset;
    default:
      return requested;
  }
}

uint32_t SavedMemoryMillivolts() {
  const MemoryProfile* profile = SavedMemoryProfile();
  return kDramVoltage.ValueOr(profile != nullptr ? profile->millivolts : 1200);
}

// The operation takes no interface pointer, so each supply needs a function of its own.
template <const Guid& kService>
struct Supply {
  static Status Publish(uefi::Handle& handle, uint32_t level) {
    millivolts = level;
    return uefi::InstallProtocol(handle, kService, &protocol);
  }

  static Status EFIAPI Read(uint64_t* level) {
    *level = millivolts;
    return Status::kSuccess;
  }

  static inline constinit uint32_t millivolts = 0;
  static inline constinit VoltageProtocol protocol = {Read};
};

}  // namespace

Status PublishSupplies() {
  const uint32_t memory = SavedMemoryMillivolts();
  uefi::Handle handle = nullptr;
  TRY(Supply<VoltageProtocol::kCore>::Publish(handle, SavedCoreMillivolts()));
  TRY(Supply<VoltageProtocol::kUncore>::Publish(handle, kUncoreVoltage.ValueOr(1025)));
  TRY(Supply<VoltageProtocol::kMemory>::Publish(handle, memory));
  TRY(Supply<VoltageProtocol::kChipset>::Publish(handle, kChipsetVoltage.ValueOr(1050)));
  TRY(Supply<VoltageProtocol::kStandby>::Publish(handle, kStandbyVoltage.ValueOr(2500)));
  TRY(Supply<VoltageProtocol::kPll>::Publish(handle, kPllVoltage.ValueOr(1800)));
  return Supply<VoltageProtocol::kTermination>::Publish(handle, kTerminationVoltage.ValueOr(memory / 2));
}

uint32_t CoreMillivolts() { return Supply<VoltageProtocol::kCore>::millivolts; }

}  // namespace board
