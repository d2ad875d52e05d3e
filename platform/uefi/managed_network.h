// Shared access to a network card: each instance sends frames and receives those of one EtherType.
#pragma once

#include "platform/uefi/service_binding.h"
#include "platform/uefi/simple_network.h"

namespace uefi {

struct MnpConfigData {
  uint32_t receive_queue_timeout, transmit_queue_timeout;
  uint16_t protocol_type_filter;
  bool unicast, multicast, broadcast, promiscuous;
  bool flush_queues_on_reset, receive_timestamps, disable_background_polling;
};
static_assert(sizeof(MnpConfigData) == 20);

struct MnpReceiveData {
  Time timestamp;
  EventHandle recycle_event;
  uint32_t packet_length, header_length, address_length, data_length;
  bool broadcast, multicast, promiscuous;
  uint16_t protocol_type;
  const void* destination;
  const void* source;
  const void* media_header;
  const void* packet_data;
};
static_assert(sizeof(MnpReceiveData) == 80);

struct MnpTransmitData {
  MacAddress* destination;  // Null when the frame brings its own header.
  MacAddress* source;
  uint16_t protocol_type;
  uint32_t data_length;
  uint16_t header_length;
  uint16_t fragment_count;
  Fragment fragment;
};
static_assert(sizeof(MnpTransmitData) == 48);

struct MnpToken : CompletionToken {
  union {
    MnpReceiveData* received;
    MnpTransmitData* to_transmit;
  };
};

struct ManagedNetworkProtocol {
  static constexpr Guid kGuid = "7AB33A91-ACE5-4326-B572-E7EE33D39F16"_guid;
  static constexpr Guid kServiceBindingGuid = "F36FF770-A7E1-42CF-9ED2-56F0F271F44C"_guid;

  Status(EFIAPI* GetModeData)(ManagedNetworkProtocol* self, MnpConfigData* config, SimpleNetworkMode* card);
  Status(EFIAPI* Configure)(ManagedNetworkProtocol* self, const MnpConfigData* config);
  void* multicast_ip_to_mac;
  void* groups;
  Status(EFIAPI* Transmit)(ManagedNetworkProtocol* self, MnpToken* token);
  Status(EFIAPI* Receive)(ManagedNetworkProtocol* self, MnpToken* token);
  Status(EFIAPI* Cancel)(ManagedNetworkProtocol* self, MnpToken* token);
  Status(EFIAPI* Poll)(ManagedNetworkProtocol* self);
};
static_assert(sizeof(ManagedNetworkProtocol) == 64);

}  // namespace uefi
