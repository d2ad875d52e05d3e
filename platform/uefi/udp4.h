// The firmware's UDP over IPv4.
#pragma once

#include "platform/uefi/network_address.h"
#include "platform/uefi/service_binding.h"

namespace uefi {

struct Udp4ConfigData {
  bool accept_broadcast, accept_promiscuous, accept_any_port, allow_duplicate_port;
  uint8_t type_of_service, time_to_live;
  bool do_not_fragment;
  uint32_t receive_timeout, transmit_timeout;
  bool use_default_address;
  Ipv4Address station_address, subnet_mask;
  uint16_t station_port;
  Ipv4Address remote_address;
  uint16_t remote_port;
};
static_assert(sizeof(Udp4ConfigData) == 36);

struct Udp4SessionData {
  Ipv4Address source_address;
  uint16_t source_port;
  Ipv4Address destination_address;
  uint16_t destination_port;
};

struct Udp4TransmitData {
  Udp4SessionData* session;
  Ipv4Address* gateway;
  uint32_t data_length, fragment_count;
  Fragment fragment;
};
static_assert(sizeof(Udp4TransmitData) == 40);

struct Udp4ReceiveData {
  Time timestamp;
  EventHandle recycle_event;
  Udp4SessionData session;
  uint32_t data_length, fragment_count;
  Fragment first_fragment;
};
static_assert(sizeof(Udp4ReceiveData) == 64);

struct Udp4Token : CompletionToken {
  union {
    Udp4ReceiveData* received;
    Udp4TransmitData* to_transmit;
  };
};

struct Udp4Protocol {
  static constexpr Guid kGuid = "3AD9DF29-4501-478D-B1F8-7F7FE70E50F3"_guid;
  static constexpr Guid kServiceBindingGuid = "83F01464-99BD-45E5-B383-AF6305D8E9E6"_guid;

  Status(EFIAPI* GetModeData)(Udp4Protocol* self, Udp4ConfigData* config, void* ip_mode, void* mnp_config,
                              void* card_mode);
  Status(EFIAPI* Configure)(Udp4Protocol* self, const Udp4ConfigData* config);
  void* groups;
  Status(EFIAPI* Routes)(Udp4Protocol* self, bool remove, const Ipv4Address* subnet, const Ipv4Address* mask,
                         const Ipv4Address* gateway);
  Status(EFIAPI* Transmit)(Udp4Protocol* self, Udp4Token* token);
  Status(EFIAPI* Receive)(Udp4Protocol* self, Udp4Token* token);
  Status(EFIAPI* Cancel)(Udp4Protocol* self, Udp4Token* token);
  Status(EFIAPI* Poll)(Udp4Protocol* self);
};
static_assert(sizeof(Udp4Protocol) == 64);

}  // namespace uefi
