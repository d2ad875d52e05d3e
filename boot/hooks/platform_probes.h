// What the boot manager and setup want to know about the processor and the board.
#pragma once

#include "platform/base/result.h"

namespace boot {

inline constexpr uint8_t kUnknownCpuGeneration = 255;

// 1 to 5 for the processors that fit the board's socket.
uint8_t GetCpuGeneration();

// A refresh of the second generation, which has the same number.
bool MatchCpuModel800F8();

struct PlatformType {
  uint8_t kind;
  bool flag;
};
Result<PlatformType> ReadPlatformTypeByte();

}  // namespace boot
