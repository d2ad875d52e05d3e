// What the update client publishes about its PPPoE session, so that the network driver can carry IP over it.
#pragma once

#include "platform/base/byte_order.h"
#include "platform/uefi/network_address.h"
#include "platform/uefi/types.h"

namespace uefi {

struct PppoeSessionRecord {
  static constexpr Guid kGuid = "A9ED37BF-4A20-469B-86C2-B90FB6F3F7F4"_guid;

  bool enabled;
  EthernetAddress client_address;
  EthernetAddress server_address;
  uint8_t reserved;
  uint16_t ether_type;
  uint8_t version_and_type;
  uint8_t code;
  BigEndian<uint16_t> session_id;
  uint16_t ppp_protocol;
};
static_assert(sizeof(PppoeSessionRecord) == 22 && offsetof(PppoeSessionRecord, session_id) == 18);

}  // namespace uefi
