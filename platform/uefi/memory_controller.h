// Where the memory controller of platform kinds 2 to 5 keeps the timings that it is using. Its registers lie on the
// processor's system management network, which is reached through an index and a data register.
#pragma once

#include <array>
#include <cstdint>

#include "platform/uefi/hii.h"

namespace uefi::memory_controller {

inline constexpr uint64_t kSmnIndex = 0xF800'00B8;
inline constexpr uint64_t kSmnData = 0xF800'00BC;

using ChannelBases = std::array<uint32_t, 2>;

constexpr ChannelBases ChannelBasesOf(uint8_t platform_kind) {
  constexpr uint32_t kFirstController = 0x5'0000, kSecondController = 0x15'0000;
  const bool crossed = platform_kind == 2 || platform_kind == 5;
  return crossed ? ChannelBases{kSecondController, kFirstController}
                 : ChannelBases{kFirstController, kSecondController};
}

// The clock ratio, which is 0 in a channel without modules.
inline constexpr uint32_t kConfiguration = 0x200;
inline constexpr uint32_t kClockRatioMask = 0x7F;

// A timing goes by the string id of its setting's prompt.
struct Field {
  constexpr uint32_t From(uint32_t value) const { return value >> shift & mask; }

  StringId prompt;
  uint32_t offset, mask;
  uint8_t shift;
};

inline constexpr Field kTimings[] = {
    {2027, 0x204, 0x3F, 0},  {2031, 0x208, 0x3F, 16}, {2033, 0x204, 0x7F, 8},   {2172, 0x204, 0x3F, 16},
    {2174, 0x204, 0x3F, 24}, {2142, 0x20C, 0x1F, 8},  {2136, 0x20C, 0x1F, 0},   {2225, 0x208, 0xFF, 0},
    {2227, 0x20C, 0x1F, 0},  {2229, 0x20C, 0x1F, 8},  {2231, 0x210, 0x7F, 0},   {2233, 0x214, 0x1F, 8},
    {2235, 0x214, 0x7F, 16}, {2237, 0x218, 0x7F, 0},  {2239, 0x21C, 0xFFF, 20}, {2241, 0x220, 0xF, 24},
    {2243, 0x224, 0xF, 24},  {2245, 0x260, 0x7FF, 0}, {2247, 0x260, 0x7FF, 11}, {2249, 0x260, 0x3FF, 22},
    {2251, 0x214, 0x3F, 0},  {2253, 0x20C, 0x1F, 24}, {2255, 0x228, 0x1F, 8},   {2257, 0x228, 0xF, 0},
    {2259, 0x224, 0xF, 16},  {2261, 0x224, 0xF, 8},   {2263, 0x224, 0xF, 0},    {2265, 0x220, 0xF, 16},
    {2267, 0x220, 0xF, 8},   {2269, 0x220, 0xF, 0},   {2271, 0x254, 0x1F, 24},
};

}  // namespace uefi::memory_controller
