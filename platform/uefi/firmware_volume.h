// Firmware volumes: the protocol that reads their files and sections, and the format they have in flash.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

enum class FileType : uint8_t {
  kAll = 0x00,
  kRaw = 0x01,
  kFreeform = 0x02,
  kSecurityCore = 0x03,
  kPeiCore = 0x04,
  kDxeCore = 0x05,
  kPeim = 0x06,
  kDriver = 0x07,
  kCombinedPeimDriver = 0x08,
  kApplication = 0x09,
  kFirmwareVolumeImage = 0x0B,
  kPad = 0xF0,
};

enum class SectionType : uint8_t {
  kAll = 0x00,
  kCompression = 0x01,
  kGuidDefined = 0x02,
  kPe32 = 0x10,
  kTe = 0x12,
  kDxeDependency = 0x13,
  kVersion = 0x14,
  kUserInterface = 0x15,
  kFirmwareVolumeImage = 0x17,
  kFreeformSubtypeGuid = 0x18,
  kRaw = 0x19,
};

// The three-byte size of a file or section, its header included.
struct Size24 {
  uint8_t bytes[3];

  constexpr uint32_t value() const { return bytes[0] | bytes[1] << 8 | bytes[2] << 16; }
};

// A block map follows, ended by an entry of zeros. Files begin at `header_length`.
struct FirmwareVolumeHeader {
  static constexpr uint32_t kSignature = 0x4856'465F;  // "_FVH"

  uint8_t zero_vector[16];
  Guid file_system;
  uint64_t length;
  uint32_t signature;
  uint32_t attributes;
  uint16_t header_length;
  uint16_t checksum;
  uint16_t extended_header_offset;
  uint8_t reserved;
  uint8_t revision;
};
static_assert(sizeof(FirmwareVolumeHeader) == 56);

inline constexpr Guid kFirmwareFileSystem2Guid = "8C8CE578-8A3D-4F1C-9935-896185C32DD3"_guid;

struct BlockMapEntry {
  uint32_t block_count;
  uint32_t block_size;
};

struct FirmwareFileHeader {
  static constexpr size_t kAlignment = 8;
  // The state of a header never written: the volume's free space begins there.
  static constexpr uint8_t kErasedState = 0xFF;
  // An attribute: the 24-bit size is too small, and a 32-bit one follows the header.
  static constexpr uint8_t kLargeFile = 0x01;

  Guid name;
  uint8_t header_checksum;
  uint8_t file_checksum;
  FileType type;
  uint8_t attributes;
  Size24 size;
  uint8_t state;
};
static_assert(sizeof(FirmwareFileHeader) == 24);

struct SectionHeader {
  static constexpr size_t kAlignment = 4;
  // The size of a section too large for 24 bits: a 32-bit size follows the header.
  static constexpr uint32_t kExtendedSize = 0xFF'FFFF;

  Size24 size;
  SectionType type;
};
static_assert(sizeof(SectionHeader) == 4);

struct FirmwareVolume2Protocol {
  static constexpr Guid kGuid = "220E73B6-6BDB-4413-8405-B974B108619A"_guid;

  Status(EFIAPI* GetVolumeAttributes)(FirmwareVolume2Protocol* self, uint64_t* attributes);
  Status(EFIAPI* SetVolumeAttributes)(FirmwareVolume2Protocol* self, uint64_t* attributes);
  // Both readers allocate pool memory when `*buffer` is null. Section contents come without their header.
  Status(EFIAPI* ReadFile)(FirmwareVolume2Protocol* self, const Guid* name, void** buffer, size_t* size, FileType* type,
                           uint32_t* attributes, uint32_t* authentication_status);
  Status(EFIAPI* ReadSection)(FirmwareVolume2Protocol* self, const Guid* name, SectionType type, size_t instance,
                              void** buffer, size_t* size, uint32_t* authentication_status);
  Status(EFIAPI* WriteFile)(FirmwareVolume2Protocol* self, uint32_t file_count, uint32_t write_policy, void* files);
  // `key` is `key_size` bytes, all zero for the first call. `type` is the filter going in and the file's type coming
  // out.
  Status(EFIAPI* GetNextFile)(FirmwareVolume2Protocol* self, void* key, FileType* type, Guid* name,
                              uint32_t* attributes, size_t* size);
  uint32_t key_size;
  Handle parent_handle;
  Status(EFIAPI* GetInfo)(FirmwareVolume2Protocol* self, const Guid* type, size_t* size, void* buffer);
  Status(EFIAPI* SetInfo)(FirmwareVolume2Protocol* self, const Guid* type, size_t size, const void* buffer);
};
static_assert(sizeof(FirmwareVolume2Protocol) == 80);

}  // namespace uefi
