// A network card, as frames in and out.
#pragma once

#include "platform/uefi/network_address.h"
#include "platform/uefi/types.h"

namespace uefi {

struct SimpleNetworkMode {
  uint32_t state;
  uint32_t hardware_address_size;
  uint32_t media_header_size;
  uint32_t max_packet_size;
  uint32_t nvram_size, nvram_access_size;
  uint32_t receive_filter_mask, receive_filter_setting;
  uint32_t max_multicast_filter_count, multicast_filter_count;
  MacAddress multicast_filter[16];
  MacAddress current_address, broadcast_address, permanent_address;
  uint8_t interface_type;
  bool address_changeable, multiple_transmit_supported, media_present_supported, media_present;
};
static_assert(sizeof(SimpleNetworkMode) == 656);

struct SimpleNetworkProtocol {
  static constexpr Guid kGuid = "A19832B9-AC25-11D3-9A2D-0090273FC14D"_guid;

  uint64_t revision;
  void* operations_we_never_call[10];
  // Hands back one buffer that Transmit has finished with, or null.
  Status(EFIAPI* GetStatus)(SimpleNetworkProtocol* self, uint32_t* interrupts, void** transmitted);
  // With a `header_size`, the card fills in the header from the last three arguments.
  Status(EFIAPI* Transmit)(SimpleNetworkProtocol* self, size_t header_size, size_t size, void* frame,
                           MacAddress* source, MacAddress* destination, uint16_t* ether_type);
  Status(EFIAPI* Receive)(SimpleNetworkProtocol* self, size_t* header_size, size_t* size, void* frame,
                          MacAddress* source, MacAddress* destination, uint16_t* ether_type);
  EventHandle wait_for_packet;
  SimpleNetworkMode* mode;
};
static_assert(sizeof(SimpleNetworkProtocol) == 128);

}  // namespace uefi
