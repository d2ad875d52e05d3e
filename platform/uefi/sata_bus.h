// The storage driver's view of one Serial ATA controller: its drives, and a way to send them commands without data.
#pragma once

#include <array>

#include "platform/uefi/types.h"

namespace uefi {

// A word of the answer to IDENTIFY DEVICE, and what a drive that is not Serial ATA may leave in it.
inline constexpr size_t kSataCapabilitiesWord = 76;
inline constexpr uint16_t kNoSataCapabilities = 0xFFFF;

struct SataDeviceLink {
  SataDeviceLink* next;
};

struct [[gnu::packed]] SataDevice {
  std::array<std::byte, 35> private_head;
  uint16_t identify[256];  // The answer to IDENTIFY DEVICE.
  std::array<std::byte, 373> private_tail;
  SataDeviceLink link;
};
static_assert(offsetof(SataDevice, identify) == 35 && offsetof(SataDevice, link) == 920);

struct [[gnu::packed]] AtaCommandBlock {
  std::array<std::byte, 12> transfer;
  uint16_t features;
  uint16_t sector_count;
  std::array<std::byte, 7> address;
  uint8_t command;
  std::array<std::byte, 25> reserved;
};
static_assert(sizeof(AtaCommandBlock) == 49 && offsetof(AtaCommandBlock, command) == 23);

struct SataBusProtocol {
  static constexpr Guid kGuid = "B2FA4764-3B6E-43D3-91DF-87D15A3E5668"_guid;

  std::array<std::byte, 0x58> private_head;
  SataDeviceLink* first_device;
  std::array<std::byte, 0x50> private_middle;
  Status(EFIAPI* ExecuteCommand)(SataDevice* device, AtaCommandBlock* command);
};
static_assert(offsetof(SataBusProtocol, first_device) == 0x58 && offsetof(SataBusProtocol, ExecuteCommand) == 0xB0);

}  // namespace uefi
