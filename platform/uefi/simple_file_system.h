// Volumes, their files and directories, and the records that describe them.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

// The valid open modes are read; read and write; and all three.
inline constexpr uint64_t kFileModeRead = 0x1;
inline constexpr uint64_t kFileModeWrite = 0x2;
inline constexpr uint64_t kFileModeCreate = 0x8000'0000'0000'0000;

inline constexpr uint64_t kFileReadOnly = 0x01;
inline constexpr uint64_t kFileHidden = 0x02;
inline constexpr uint64_t kFileSystem = 0x04;
inline constexpr uint64_t kFileDirectory = 0x10;
inline constexpr uint64_t kFileArchive = 0x20;

// Given to SetPosition, this moves to the end of the file.
inline constexpr uint64_t kEndOfFilePosition = ~uint64_t{0};

// The terminated file name follows. Reading a directory yields one of these a call.
struct FileInfo {
  static constexpr Guid kGuid = "09576E92-6D3F-11D2-8E39-00A0C969723B"_guid;

  uint64_t size;  // Of this record with its name.
  uint64_t file_size;
  uint64_t physical_size;
  Time create_time;
  Time last_access_time;
  Time modification_time;
  uint64_t attribute;
};
static_assert(sizeof(FileInfo) == 80);

// The terminated volume label follows.
struct [[gnu::packed]] FileSystemInfo {
  static constexpr Guid kGuid = "09576E93-6D3F-11D2-8E39-00A0C969723B"_guid;

  uint64_t size;  // Of this record with its label.
  bool read_only;
  uint8_t padding[7];
  uint64_t volume_size;
  uint64_t free_space;
  uint32_t block_size;
};
static_assert(sizeof(FileSystemInfo) == 36);

// The information type that is just the terminated volume label.
inline constexpr Guid kVolumeLabelInfoGuid = "DB47D7D3-FE81-11D3-9A35-0090273FC14D"_guid;

struct FileProtocol {
  static constexpr uint64_t kRevision = 0x0001'0000;

  uint64_t revision;
  Status(EFIAPI* Open)(FileProtocol* self, FileProtocol** opened, const char16_t* name, uint64_t mode,
                       uint64_t attributes);
  Status(EFIAPI* Close)(FileProtocol* self);
  Status(EFIAPI* Delete)(FileProtocol* self);  // Also closes.
  Status(EFIAPI* Read)(FileProtocol* self, size_t* size, void* buffer);
  Status(EFIAPI* Write)(FileProtocol* self, size_t* size, const void* buffer);
  Status(EFIAPI* GetPosition)(FileProtocol* self, uint64_t* position);
  Status(EFIAPI* SetPosition)(FileProtocol* self, uint64_t position);
  Status(EFIAPI* GetInfo)(FileProtocol* self, const Guid* type, size_t* size, void* buffer);
  Status(EFIAPI* SetInfo)(FileProtocol* self, const Guid* type, size_t size, const void* buffer);
  Status(EFIAPI* Flush)(FileProtocol* self);
};
static_assert(sizeof(FileProtocol) == 88);

struct SimpleFileSystemProtocol {
  static constexpr Guid kGuid = "964E5B22-6459-11D2-8E39-00A0C969723B"_guid;
  static constexpr uint64_t kRevision = 0x0001'0000;

  uint64_t revision;
  Status(EFIAPI* OpenVolume)(SimpleFileSystemProtocol* self, FileProtocol** root);
};
static_assert(sizeof(SimpleFileSystemProtocol) == 16);

}  // namespace uefi
