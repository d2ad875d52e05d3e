// What the boot manager and setup want to know about the processor and the board.
#pragma once

#include "platform/base/result.h"
#include "platform/uefi/device_path.h"

namespace boot {

inline constexpr uint8_t kUnknownCpuGeneration = 255;

// 1 to 5 for the processors that fit the board's socket.
uint8_t GetCpuGeneration();

// Whether the processor is of family 17h and model 8, whatever its stepping.
bool MatchCpuModel800F8();

// Of the PCI controller on the path. The SATA function of the chipset does not count.
bool IsAhciOrNvmeController(const DevicePath& path);

struct PlatformType {
  uint8_t kind;
  bool flag;
};
Result<PlatformType> ReadPlatformTypeByte();

}  // namespace boot
