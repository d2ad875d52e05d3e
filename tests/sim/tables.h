// What the simulated firmware publishes as tables: the configuration tables, the hand-off blocks and ACPI.
#pragma once

#include <list>
#include <map>

#include "platform/uefi/acpi_table.h"
#include "platform/uefi/hob.h"
#include "platform/uefi/system_table.h"
#include "tests/sim/binding.h"
#include "tests/sim/support.h"

namespace sim {

class Tables {
 public:
  explicit Tables(uefi::SystemTable& system);

  // A null table removes the entry.
  void Install(const Guid& guid, void* table) { Discard(InstallConfigurationTable(&guid, table)); }

  void SetBootMode(uefi::BootMode mode);
  void AddCapsule(ByteSpan capsule);

  uefi::AcpiTableProtocol* acpi_protocol() { return &acpi_; }

  std::map<size_t, Bytes> acpi_tables;  // By their keys.

  // The boot service.
  Status InstallConfigurationTable(const Guid* guid, void* table);

 private:
  Status InstallAcpiTable(const void* table, size_t size, size_t* key);
  Status UninstallAcpiTable(size_t key);
  void PublishHobs();

  uefi::SystemTable& system_;
  std::vector<uefi::ConfigurationTable> entries_;
  uefi::BootMode boot_mode_ = uefi::BootMode::kFullConfiguration;
  std::list<Bytes> capsules_;
  Bytes hobs_;
  Interface<uefi::AcpiTableProtocol> acpi_{this};
  size_t last_acpi_key_ = 0;
};

}  // namespace sim
