// The firmware's TCP over IPv4.
#pragma once

#include "platform/uefi/network_address.h"
#include "platform/uefi/service_binding.h"

namespace uefi {

struct Tcp4AccessPoint {
  bool use_default_address;
  Ipv4Address station_address, subnet_mask;
  uint16_t station_port;
  Ipv4Address remote_address;
  uint16_t remote_port;
  bool active;
};

// Times are in seconds.
struct Tcp4Options {
  uint32_t receive_buffer_size, send_buffer_size, max_syn_backlog;
  uint32_t connection_timeout, data_retries, fin_timeout, time_wait_timeout;
  uint32_t keep_alive_probes, keep_alive_time, keep_alive_interval;
  bool nagle, timestamps, window_scaling, selective_ack, path_mtu_discovery;
};
static_assert(sizeof(Tcp4Options) == 48);

struct Tcp4ConfigData {
  uint8_t type_of_service, time_to_live;
  Tcp4AccessPoint access_point;
  const Tcp4Options* options;
};
static_assert(sizeof(Tcp4ConfigData) == 32);

struct Tcp4TransmitData {
  bool push, urgent;
  uint32_t data_length, fragment_count;
  Fragment fragment;
};

struct Tcp4ReceiveData {
  bool urgent;
  uint32_t data_length, fragment_count;
  Fragment fragment;
};
static_assert(sizeof(Tcp4TransmitData) == 32 && sizeof(Tcp4ReceiveData) == 32);

struct Tcp4IoToken : CompletionToken {
  union {
    Tcp4ReceiveData* to_receive;
    Tcp4TransmitData* to_transmit;
  };
};

struct Tcp4CloseToken : CompletionToken {
  bool abort_on_close;
};

struct Tcp4Protocol {
  static constexpr Guid kGuid = "65530BC7-A359-410F-B010-5AADC7EC2B62"_guid;
  static constexpr Guid kServiceBindingGuid = "00720665-67EB-4A99-BAF7-D3C33A1C7CC9"_guid;

  void* get_mode_data;
  Status(EFIAPI* Configure)(Tcp4Protocol* self, const Tcp4ConfigData* config);
  Status(EFIAPI* Routes)(Tcp4Protocol* self, bool remove, const Ipv4Address* subnet, const Ipv4Address* mask,
                         const Ipv4Address* gateway);
  Status(EFIAPI* Connect)(Tcp4Protocol* self, CompletionToken* token);
  void* accept;
  Status(EFIAPI* Transmit)(Tcp4Protocol* self, Tcp4IoToken* token);
  Status(EFIAPI* Receive)(Tcp4Protocol* self, Tcp4IoToken* token);
  Status(EFIAPI* Close)(Tcp4Protocol* self, Tcp4CloseToken* token);
  void* cancel;
  Status(EFIAPI* Poll)(Tcp4Protocol* self);
};
static_assert(sizeof(Tcp4Protocol) == 80);

}  // namespace uefi
