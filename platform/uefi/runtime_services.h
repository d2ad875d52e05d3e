// The runtime services table.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

enum class ResetType : uint32_t { kCold = 0, kWarm = 1, kShutdown = 2, kPlatformSpecific = 3 };

// Attributes of a variable.
inline constexpr uint32_t kVariableNonVolatile = 0x01;
inline constexpr uint32_t kVariableBootServiceAccess = 0x02;
inline constexpr uint32_t kVariableRuntimeAccess = 0x04;
inline constexpr uint32_t kVariableAppendWrite = 0x40;

// Their usual combinations. "Public" variables can be read and written by a running operating system.
inline constexpr uint32_t kVolatilePrivate = kVariableBootServiceAccess;
inline constexpr uint32_t kVolatilePublic = kVariableBootServiceAccess | kVariableRuntimeAccess;
inline constexpr uint32_t kPersistentPrivate = kVariableNonVolatile | kVolatilePrivate;
inline constexpr uint32_t kPersistentPublic = kVariableNonVolatile | kVolatilePublic;

inline constexpr Guid kGlobalVariableGuid = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid;

struct TimeCapabilities {
  uint32_t resolution, accuracy;
  bool sets_to_zero;
};

struct CapsuleHeader {
  Guid guid;
  uint32_t header_size, flags, image_size;
};
static_assert(sizeof(CapsuleHeader) == 28);

struct RuntimeServices {
  TableHeader header;

  Status(EFIAPI* GetTime)(Time* time, TimeCapabilities* capabilities);
  Status(EFIAPI* SetTime)(const Time* time);
  Status(EFIAPI* GetWakeupTime)(bool* enabled, bool* pending, Time* time);
  Status(EFIAPI* SetWakeupTime)(bool enable, const Time* time);

  void* set_virtual_address_map;
  void* convert_pointer;

  Status(EFIAPI* GetVariable)(const char16_t* name, const Guid* guid, uint32_t* attributes, size_t* size, void* data);
  Status(EFIAPI* GetNextVariableName)(size_t* name_size, char16_t* name, Guid* guid);
  Status(EFIAPI* SetVariable)(const char16_t* name, const Guid* guid, uint32_t attributes, size_t size,
                              const void* data);

  Status(EFIAPI* GetNextHighMonotonicCount)(uint32_t* count);
  void(EFIAPI* ResetSystem)(ResetType type, Status status, size_t data_size, const void* data);

  void* update_capsule;
  void* query_capsule_capabilities;
  Status(EFIAPI* QueryVariableInfo)(uint32_t attributes, uint64_t* storage_size, uint64_t* remaining_size,
                                    uint64_t* largest_variable);
};
static_assert(sizeof(RuntimeServices) == 136);

}  // namespace uefi
