// Publishes ACPI tables to the operating system.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

// The configuration tables that point at the root of the ACPI tables.
inline constexpr Guid kAcpi10TableGuid = "EB9D2D30-2D88-11D3-9A16-0090273FC14D"_guid;
inline constexpr Guid kAcpi20TableGuid = "8868E871-E4F1-11D3-BC22-0080C73C8881"_guid;

struct [[gnu::packed]] AcpiTableHeader {
  char signature[4];
  uint32_t length;
  uint8_t revision;
  uint8_t checksum;
  char oem_id[6];
  char oem_table_id[8];
  uint32_t oem_revision;
  uint32_t creator_id;
  uint32_t creator_revision;
};
static_assert(sizeof(AcpiTableHeader) == 36);

struct AcpiTableProtocol {
  static constexpr Guid kGuid = "FFE06BDD-6107-46A6-7BB2-5A9C7EC5275C"_guid;

  // Copies the table and sets the copy's checksum.
  Status(EFIAPI* InstallAcpiTable)(AcpiTableProtocol* self, const void* table, size_t size, size_t* key);
  Status(EFIAPI* UninstallAcpiTable)(AcpiTableProtocol* self, size_t key);
};
static_assert(sizeof(AcpiTableProtocol) == 16);

}  // namespace uefi
