// The firmware's DHCP client.
#pragma once

#include "platform/uefi/network_address.h"
#include "platform/uefi/service_binding.h"

namespace uefi {

enum class Dhcp4State : uint32_t { kStopped = 0, kInit = 1, kSelecting = 2, kRequesting = 3, kBound = 4 };

struct Dhcp4ConfigData {
  uint32_t discover_try_count;
  uint32_t* discover_timeouts;
  uint32_t request_try_count;
  uint32_t* request_timeouts;
  Ipv4Address client_address;
  void* callback;
  void* callback_context;
  uint32_t option_count;
  const uint8_t** options;  // Each is a code, a length and the data.
};
static_assert(sizeof(Dhcp4ConfigData) == 72);

struct Dhcp4ModeData {
  Dhcp4State state;
  Dhcp4ConfigData config;
  Ipv4Address client_address;
  MacAddress client_mac;
  Ipv4Address server_address, router_address, subnet_mask;
  uint32_t lease_time;
  void* reply_packet;
};
static_assert(sizeof(Dhcp4ModeData) == 144);

struct Dhcp4Protocol {
  static constexpr Guid kGuid = "8A219718-4EF5-4761-91C8-C0F04BDA9E56"_guid;
  static constexpr Guid kServiceBindingGuid = "9D9A39D8-BD42-4A73-A4D5-8EE94BE11380"_guid;

  Status(EFIAPI* GetModeData)(Dhcp4Protocol* self, Dhcp4ModeData* mode);
  Status(EFIAPI* Configure)(Dhcp4Protocol* self, const Dhcp4ConfigData* config);
  Status(EFIAPI* Start)(Dhcp4Protocol* self, EventHandle completion);
  void* renew_rebind;
  void* release;
  Status(EFIAPI* Stop)(Dhcp4Protocol* self);
  void* operations_we_never_call[3];
};
static_assert(sizeof(Dhcp4Protocol) == 72);

}  // namespace uefi
