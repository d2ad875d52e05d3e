// The compatibility module that boots operating systems made for a PC BIOS, and its table of boot devices (BBS).
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

enum class BbsType : uint16_t {
  kFloppy = 1,
  kHardDisk = 2,
  kCdRom = 3,
  kPcmcia = 4,
  kUsb = 5,
  kNetwork = 6,
  kBootVector = 0x80,
};

struct [[gnu::packed]] BbsEntry {
  // Values of `priority` beside the ranks 0, 1, 2...
  static constexpr uint16_t kDoNotBoot = 0xFFFC;
  static constexpr uint16_t kLowest = 0xFFFD;
  static constexpr uint16_t kUnprioritized = 0xFFFE;
  static constexpr uint16_t kIgnore = 0xFFFF;

  uint16_t priority;
  uint32_t bus;
  uint32_t device;
  uint32_t function;
  uint8_t class_and_maker[6];
  BbsType type;
  uint8_t status_and_boot_handler[6];
  uint16_t description_offset;  // With the segment, the real-mode address of an ASCII text; 0 for none.
  uint16_t description_segment;
  uint8_t interrupt_handlers[20];
  uint8_t drive_number;
  uint8_t disk_parameter_tables[8];
  Handle device_handle;  // Kept in the two vendor words.
};
static_assert(sizeof(BbsEntry) == 69);

// One IDE channel, with what its master and its slave answered to IDENTIFY DEVICE.
struct [[gnu::packed]] HddInfo {
  uint8_t controller[21];
  uint16_t identify[2][256];
};
static_assert(sizeof(HddInfo) == 1045);

struct LegacyBiosProtocol {
  static constexpr Guid kGuid = "DB9A1E3D-45CB-4ABB-853B-E5387FDB2E2D"_guid;

  void* real_mode_calls_and_roms[4];
  Status(EFIAPI* LegacyBoot)(LegacyBiosProtocol* self, const DevicePathProtocol* option, uint32_t load_options_size,
                             const void* load_options);
  void* update_keyboard_leds;
  // Both tables stay the module's own; priorities written into the BBS table decide the next LegacyBoot.
  Status(EFIAPI* GetBbsInfo)(LegacyBiosProtocol* self, uint16_t* hdd_count, HddInfo** hdds, uint16_t* bbs_count,
                             BbsEntry** bbs_table);
};

}  // namespace uefi
