// The headers of a PPPoE frame (RFC 2516), which the update client and the network driver both build and read.
#pragma once

#include "platform/base/byte_order.h"
#include "platform/uefi/network_address.h"

namespace uefi {

enum class EtherType : uint16_t { kIpv4 = 0x0800, kArp = 0x0806, kPppoeDiscovery = 0x8863, kPppoeSession = 0x8864 };

struct EthernetHeader {
  EthernetAddress destination;
  EthernetAddress source;
  BigEndian<uint16_t> type;

  EtherType ether_type() const { return static_cast<EtherType>(uint16_t{type}); }
};
static_assert(sizeof(EthernetHeader) == 14);

inline constexpr uint8_t kPppoeVersionAndType = 0x11;
// The largest PPP packet that an Ethernet frame can carry.
inline constexpr uint16_t kPppoeMru = 1492;

enum class PppoeCode : uint8_t {
  kSessionData = 0x00,
  kPado = 0x07,
  kPadi = 0x09,
  kPadr = 0x19,
  kPads = 0x65,
  kPadt = 0xA7
};

struct PppoeHeader {
  uint8_t version_and_type;
  PppoeCode code;
  BigEndian<uint16_t> session_id;
  BigEndian<uint16_t> payload_length;
};
static_assert(sizeof(PppoeHeader) == 6);

// The first two bytes of a session frame's payload.
enum class PppProtocol : uint16_t { kIp = 0x0021, kIpcp = 0x8021, kLcp = 0xC021, kPap = 0xC023, kChap = 0xC223 };

}  // namespace uefi
