// Which of the board's connectors a disk is plugged into. The controllers number their ports otherwise than the labels.
#pragma once

#include "platform/uefi/types.h"

namespace boot {

inline constexpr uint16_t kM2Port = 6;
inline constexpr uint16_t kUnknownPort = 255;

// The number on the label less one, or one of the two above.
uint16_t GetSataPortNumber(uefi::Handle disk);

}  // namespace boot
