// The system table, through which the program reaches all of the firmware, and the image's hold on it.
#pragma once

#include "platform/uefi/boot_services.h"
#include "platform/uefi/runtime_services.h"

namespace uefi {

struct SimpleTextInputProtocol;
struct SimpleTextOutputProtocol;

struct ConfigurationTable {
  Guid guid;
  void* table;
};

struct SystemTable {
  TableHeader header;
  const char16_t* firmware_vendor;
  uint32_t firmware_revision;
  Handle console_in_handle;
  SimpleTextInputProtocol* con_in;
  Handle console_out_handle;
  SimpleTextOutputProtocol* con_out;
  Handle standard_error_handle;
  SimpleTextOutputProtocol* std_err;
  RuntimeServices* runtime_services;
  BootServices* boot_services;
  size_t configuration_table_count;
  ConfigurationTable* configuration_tables;
};
static_assert(sizeof(SystemTable) == 120);

// Called by the image entry, or by the simulator, before anything else. A null table detaches.
void Attach(Handle image, SystemTable* system);
bool IsAttached();

// On the host several drivers share one process, and this is the image that was attached last.
Handle ImageHandle();

SystemTable& System();
inline BootServices& Boot() { return *System().boot_services; }
inline RuntimeServices& Runtime() { return *System().runtime_services; }

// Returns only where the firmware cannot reset, as the simulator does not.
inline void ResetSystem(ResetType type = ResetType::kCold) {
  Runtime().ResetSystem(type, Status::kSuccess, 0, nullptr);
}

// The vendor table of that GUID, or null.
void* GetConfigurationTable(const Guid& guid);

}  // namespace uefi
