// The boot services table.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

enum class AllocateType : uint32_t { kAnyPages = 0, kMaxAddress = 1, kAddress = 2 };
enum class TimerDelay : uint32_t { kCancel = 0, kPeriodic = 1, kRelative = 2 };
enum class InterfaceType : uint32_t { kNative = 0 };
enum class LocateSearchType : uint32_t { kAllHandles = 0, kByRegisterNotify = 1, kByProtocol = 2 };

inline constexpr size_t kPageSize = 4096;

// Event types.
inline constexpr uint32_t kEventTimer = 0x8000'0000;
inline constexpr uint32_t kEventNotifyWait = 0x100;
inline constexpr uint32_t kEventNotifySignal = 0x200;

// Event groups.
inline constexpr Guid kEventGroupReadyToBoot = "7CE88FB3-4BD7-4679-87A8-A8D8DEE50D2B"_guid;
inline constexpr Guid kEventGroupExitBootServices = "27ABF055-B1B8-4C26-8048-748F37BAA2DF"_guid;
inline constexpr Guid kEventGroupEndOfDxe = "02CE967A-DD7E-4FFC-9EE7-810CF0470880"_guid;

// Attributes of OpenProtocol.
inline constexpr uint32_t kOpenByHandleProtocol = 0x01;
inline constexpr uint32_t kOpenGetProtocol = 0x02;
inline constexpr uint32_t kOpenTestProtocol = 0x04;
inline constexpr uint32_t kOpenByChildController = 0x08;
inline constexpr uint32_t kOpenByDriver = 0x10;
inline constexpr uint32_t kOpenExclusive = 0x20;

using EventNotify = void(EFIAPI*)(EventHandle event, void* context);

struct MemoryDescriptor {
  MemoryType type;
  PhysicalAddress physical_start;
  uint64_t virtual_start, page_count, attributes;
};
static_assert(sizeof(MemoryDescriptor) == 40);

struct OpenProtocolInformationEntry {
  Handle agent;
  Handle controller;
  uint32_t attributes;
  uint32_t open_count;
};
static_assert(sizeof(OpenProtocolInformationEntry) == 24);

struct BootServices {
  TableHeader header;

  Tpl(EFIAPI* RaiseTpl)(Tpl level);
  void(EFIAPI* RestoreTpl)(Tpl level);

  Status(EFIAPI* AllocatePages)(AllocateType how, MemoryType type, size_t pages, PhysicalAddress* memory);
  Status(EFIAPI* FreePages)(PhysicalAddress memory, size_t pages);
  Status(EFIAPI* GetMemoryMap)(size_t* size, MemoryDescriptor* map, size_t* key, size_t* descriptor_size,
                               uint32_t* descriptor_version);
  Status(EFIAPI* AllocatePool)(MemoryType type, size_t size, void** buffer);
  Status(EFIAPI* FreePool)(void* buffer);

  Status(EFIAPI* CreateEvent)(uint32_t type, Tpl level, EventNotify notify, void* context, EventHandle* event);
  Status(EFIAPI* SetTimer)(EventHandle event, TimerDelay kind, uint64_t hundreds_of_nanoseconds);
  Status(EFIAPI* WaitForEvent)(size_t count, const EventHandle* events, size_t* index);
  Status(EFIAPI* SignalEvent)(EventHandle event);
  Status(EFIAPI* CloseEvent)(EventHandle event);
  Status(EFIAPI* CheckEvent)(EventHandle event);

  Status(EFIAPI* InstallProtocolInterface)(Handle* handle, const Guid* protocol, InterfaceType type, void* interface);
  Status(EFIAPI* ReinstallProtocolInterface)(Handle handle, const Guid* protocol, void* old_interface,
                                             void* new_interface);
  Status(EFIAPI* UninstallProtocolInterface)(Handle handle, const Guid* protocol, void* interface);
  Status(EFIAPI* HandleProtocol)(Handle handle, const Guid* protocol, void** interface);
  void* reserved;
  Status(EFIAPI* RegisterProtocolNotify)(const Guid* protocol, EventHandle event, void** registration);
  Status(EFIAPI* LocateHandle)(LocateSearchType search, const Guid* protocol, void* key, size_t* size, Handle* handles);
  Status(EFIAPI* LocateDevicePath)(const Guid* protocol, const DevicePathProtocol** path, Handle* device);
  Status(EFIAPI* InstallConfigurationTable)(const Guid* guid, void* table);

  Status(EFIAPI* LoadImage)(bool boot_policy, Handle parent, const DevicePathProtocol* path, const void* source,
                            size_t source_size, Handle* image);
  Status(EFIAPI* StartImage)(Handle image, size_t* exit_data_size, char16_t** exit_data);
  Status(EFIAPI* Exit)(Handle image, Status status, size_t exit_data_size, char16_t* exit_data);
  Status(EFIAPI* UnloadImage)(Handle image);
  Status(EFIAPI* ExitBootServices)(Handle image, size_t map_key);

  Status(EFIAPI* GetNextMonotonicCount)(uint64_t* count);
  Status(EFIAPI* Stall)(size_t microseconds);
  Status(EFIAPI* SetWatchdogTimer)(size_t seconds, uint64_t code, size_t data_size, const char16_t* data);

  Status(EFIAPI* ConnectController)(Handle controller, Handle* drivers, const DevicePathProtocol* remaining_path,
                                    bool recursive);
  Status(EFIAPI* DisconnectController)(Handle controller, Handle driver, Handle child);

  Status(EFIAPI* OpenProtocol)(Handle handle, const Guid* protocol, void** interface, Handle agent, Handle controller,
                               uint32_t attributes);
  Status(EFIAPI* CloseProtocol)(Handle handle, const Guid* protocol, Handle agent, Handle controller);
  Status(EFIAPI* OpenProtocolInformation)(Handle handle, const Guid* protocol, OpenProtocolInformationEntry** entries,
                                          size_t* count);

  Status(EFIAPI* ProtocolsPerHandle)(Handle handle, Guid*** protocols, size_t* count);
  Status(EFIAPI* LocateHandleBuffer)(LocateSearchType search, const Guid* protocol, void* key, size_t* count,
                                     Handle** handles);
  Status(EFIAPI* LocateProtocol)(const Guid* protocol, void* registration, void** interface);
  Status(EFIAPI* InstallMultipleProtocolInterfaces)(Handle* handle, ...);
  Status(EFIAPI* UninstallMultipleProtocolInterfaces)(Handle handle, ...);

  Status(EFIAPI* CalculateCrc32)(const void* data, size_t size, uint32_t* crc);
  void(EFIAPI* CopyMem)(void* to, const void* from, size_t size);
  void(EFIAPI* SetMem)(void* buffer, size_t size, uint8_t value);
  Status(EFIAPI* CreateEventEx)(uint32_t type, Tpl level, EventNotify notify, void* context, const Guid* group,
                                EventHandle* event);
};
static_assert(sizeof(BootServices) == 376);

}  // namespace uefi
