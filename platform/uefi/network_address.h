// Addresses as the network protocols hold them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace uefi {

using Ipv4Address = std::array<uint8_t, 4>;
using EthernetAddress = std::array<uint8_t, 6>;

inline constexpr EthernetAddress kBroadcastAddress = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// Room for the hardware address of any medium.
struct MacAddress {
  std::array<uint8_t, 32> bytes;

  constexpr EthernetAddress ethernet() const {
    EthernetAddress address{};
    std::copy_n(bytes.begin(), address.size(), address.begin());
    return address;
  }
};

// One piece of a packet that is sent from, or received into, several buffers.
struct Fragment {
  uint32_t length;
  void* buffer;
};

}  // namespace uefi
