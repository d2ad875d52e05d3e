// One PCI function: its configuration space, its registers and its option ROM.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

enum class PciWidth : uint32_t { kUint8, kUint16, kUint32, kUint64 };

enum class PciAttributeOperation : uint32_t { kGet, kSet, kEnable, kDisable, kSupported };

struct PciIoProtocol {
  static constexpr Guid kGuid = "4CF5B200-68B8-4CA5-9EEC-B23E3F50029A"_guid;

  // Bits of the attributes.
  static constexpr uint64_t kIoSpace = 0x100;
  static constexpr uint64_t kMemorySpace = 0x200;
  static constexpr uint64_t kBusMaster = 0x400;

  struct BarAccess {
    Status(EFIAPI* Read)(PciIoProtocol* self, PciWidth width, uint8_t bar, uint64_t offset, size_t count, void* buffer);
    Status(EFIAPI* Write)(PciIoProtocol* self, PciWidth width, uint8_t bar, uint64_t offset, size_t count,
                          const void* buffer);
  };
  struct ConfigAccess {
    Status(EFIAPI* Read)(PciIoProtocol* self, PciWidth width, uint32_t offset, size_t count, void* buffer);
    Status(EFIAPI* Write)(PciIoProtocol* self, PciWidth width, uint32_t offset, size_t count, const void* buffer);
  };

  void* polling[2];  // This and the other untyped slots hold operations that we never call.
  BarAccess memory;
  BarAccess io;
  ConfigAccess pci;
  void* copying_and_dma[6];
  Status(EFIAPI* GetLocation)(PciIoProtocol* self, size_t* segment, size_t* bus, size_t* device, size_t* function);
  Status(EFIAPI* Attributes)(PciIoProtocol* self, PciAttributeOperation operation, uint64_t attributes,
                             uint64_t* result);
  void* bar_attributes[2];
  uint64_t rom_size;
  void* rom_image;
};
static_assert(sizeof(PciIoProtocol) == 160);

}  // namespace uefi
