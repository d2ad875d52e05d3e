#include "platform/uefi/system_table.h"

#include <span>

namespace uefi {
namespace {

// Below every lifetime: the image's tie to the firmware, set at its entry and needed until it is unloaded.
constinit Handle attached_image = nullptr;
constinit SystemTable* attached_system = nullptr;

}  // namespace

void Attach(Handle image, SystemTable* system) {
  attached_image = image;
  attached_system = system;
}

bool IsAttached() { return attached_system != nullptr; }

Handle ImageHandle() { return attached_image; }

SystemTable& System() { return *attached_system; }

void* GetConfigurationTable(const Guid& guid) {
  for (const auto& entry : std::span(System().configuration_tables, System().configuration_table_count)) {
    if (entry.guid == guid) return entry.table;
  }
  return nullptr;
}

}  // namespace uefi
