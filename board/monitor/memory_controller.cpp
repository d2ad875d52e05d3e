#include "board/monitor/memory_controller.h"

#include <algorithm>

#include "board/monitor/inventory.h"
#include "forms/board.h"
#include "platform/uefi/board_setup.h"
#include "platform/uefi/memory_controller.h"
#include "platform/uefi/platform_data.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/register_model.h"

namespace board {
namespace {

using namespace board_forms;
namespace controller = uefi::memory_controller;
using uefi::PlatformByteProtocol;
using uefi::RegisterSpace;

constexpr uint8_t kPlatformKind = 2;

// On "Auto" a timing is the least number of clocks that covers the time the modules need.
struct Timing {
  uefi::StringId prompt;
  Setting setting;
  uint32_t picoseconds;
};

namespace prompt = uefi::board_setup::prompt;

constexpr Timing kTimings[] = {
    {prompt::kCasLatency, kTcl, 13'750},
    {prompt::kRasToCasReadDelay, kTrcdRead, 13'750},
    {prompt::kRasToCasWriteDelay, kTrcdWrite, 13'750},
    {prompt::kRowPrechargeTime, kTrp, 13'750},
    {prompt::kRowActiveTime, kTras, 32'000},
    {prompt::kRowCycleTime, kTrc, 45'750},
    {prompt::kRowToRowDelayShort, kTrrdShort, 3'700},
    {prompt::kRowToRowDelayLong, kTrrdLong, 5'300},
    {prompt::kFourActivateWindow, kTfaw, 21'000},
    {prompt::kWriteRecoveryTime, kTwr, 15'000},
    {prompt::kCasWriteLatency, kTcwl, 10'000},
    {prompt::kReadToPrecharge, kTrtp, 7'500},
};

constinit uint32_t smn_index = 0;

uint32_t ClocksOf(const Timing& timing) {
  constexpr uint32_t kPicosecondsOfTwoTransfers = 2'000'000;  // At 1 MHz; a clock carries two.
  return timing.setting.ValueOr((timing.picoseconds * Clocks().memory_mhz - 1) / kPicosecondsOfTwoTransfers + 1);
}

uint32_t ReadChannelRegister(uint32_t offset) {
  if (offset == controller::kConfiguration) return Clocks().memory_mhz * 3 / 200 & controller::kClockRatioMask;
  uint32_t value = 0;
  for (const controller::Field& field : controller::kTimings) {
    const Timing* timing = std::ranges::find(kTimings, field.prompt, &Timing::prompt);
    if (field.offset == offset && timing != std::end(kTimings))
      value |= (ClocksOf(*timing) & field.mask) << field.shift;
  }
  return value;
}

uint32_t ReadSmnRegister() {
  constexpr uint32_t kChannelSize = 0x1000;
  constexpr controller::ChannelBases kBases = controller::ChannelBasesOf(kPlatformKind);
  for (size_t channel = 0; channel < kBases.size(); ++channel) {
    const uint32_t offset = smn_index - kBases[channel];
    if (offset < kChannelSize && IsMemoryChannelPopulated(channel)) return ReadChannelRegister(offset);
  }
  return 0;
}

bool IsSmnRegister(RegisterSpace space, uint64_t address) {
  return space == RegisterSpace::kMemory && (address == controller::kSmnIndex || address == controller::kSmnData);
}

bool EFIAPI Read(uefi::RegisterModelProtocol*, RegisterSpace space, uint64_t address, size_t, uint64_t* value) {
  if (!IsSmnRegister(space, address)) return false;
  *value = address == controller::kSmnIndex ? smn_index : ReadSmnRegister();
  return true;
}

bool EFIAPI Write(uefi::RegisterModelProtocol*, RegisterSpace space, uint64_t address, size_t, uint64_t value) {
  if (!IsSmnRegister(space, address)) return false;
  if (address == controller::kSmnIndex) smn_index = static_cast<uint32_t>(value);
  return true;
}

Status EFIAPI ReadPlatformByte(PlatformByteProtocol*, uint16_t index, uint8_t* value) {
  *value = index == PlatformByteProtocol::kPlatformType ? kPlatformKind : 0;
  return Status::kSuccess;
}

Status EFIAPI CheckReady(PlatformByteProtocol*) { return Status::kSuccess; }

constinit uefi::RegisterModelProtocol registers = {Read, Write};
constinit PlatformByteProtocol platform_bytes = {.Read = ReadPlatformByte, .CheckReady = CheckReady};

}  // namespace

Status PublishMemoryController() {
  uefi::Handle handle = nullptr;
  TRY(uefi::InstallProtocol(handle, registers));
  return uefi::InstallProtocol(handle, platform_bytes);
}

}  // namespace board
