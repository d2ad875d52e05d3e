/*
 * Keeps the entries, hand-off blocks and ACPI tables in its own buffers and points the system
 * table at them. A change of boot mode or a new capsule rebuilds the whole block list and
 * publishes it again.
 */
#include "tests/sim/tables.h"

namespace sim {

Tables::Tables(uefi::SystemTable& system) : system_(system) {
  acpi_.InstallAcpiTable = kMethod<&Tables::InstallAcpiTable>;
  acpi_.UninstallAcpiTable = kMethod<&Tables::UninstallAcpiTable>;
  PublishHobs();
}

void Tables::SetBootMode(uefi::BootMode mode) {
  boot_mode_ = mode;
  PublishHobs();
}

void Tables::AddCapsule(ByteSpan capsule) {
  capsules_.push_back(Copy(capsule));
  PublishHobs();
}

void Tables::PublishHobs() {
  uefi::HandoffHob handoff{};
  handoff.header = {uefi::HobType::kHandoff, sizeof handoff, 0};
  handoff.boot_mode = boot_mode_;
  hobs_ = ValueBytes(handoff);
  // Each block holds the address of a capsule's bytes, so the capsules must stay put. A std::list
  // never moves its elements as it grows.
  for (const Bytes& capsule : capsules_) {
    const uefi::CapsuleHob hob{
        {uefi::HobType::kUefiCapsule, sizeof hob, 0}, reinterpret_cast<uintptr_t>(capsule.data()), capsule.size()};
    hobs_ = Join({hobs_, BytesOf(hob)});
  }
  hobs_ = Join({hobs_, ValueBytes(uefi::HobHeader{uefi::HobType::kEndOfList, sizeof(uefi::HobHeader), 0})});
  // The rebuilt buffer may lie elsewhere, so the entry has to be replaced each time.
  Install(uefi::kHobListGuid, hobs_.data());
}

Status Tables::InstallConfigurationTable(const Guid* guid, void* table) {
  if (!guid) return Status::kInvalidParameter;
  const uefi::ConfigurationTable wanted{*guid, table};
  // A replaced entry moves to the end. The vector may reallocate, so the system table's pointer
  // and count are refreshed afterwards.
  const size_t removed = std::erase_if(entries_, [&](const auto& entry) { return entry.guid == wanted.guid; });
  if (table) entries_.push_back(wanted);
  system_.configuration_tables = entries_.data();
  system_.configuration_table_count = entries_.size();
  return table || removed ? Status::kSuccess : Status::kNotFound;
}

Status Tables::InstallAcpiTable(const void* table, size_t size, size_t* key) {
  if (!table || !key || size < sizeof(uefi::AcpiTableHeader) || Load<uefi::AcpiTableHeader>(table).length != size) {
    return Status::kInvalidParameter;
  }
  *key = ++last_acpi_key_;
  Bytes& copy = acpi_tables[*key] = Copy(BytesAt(table, size));
  // The field is zeroed before summing, so all bytes then add up to 0 modulo 256: a sum of 0x1234
  // gives the checksum 0xCC.
  std::byte& checksum = copy[offsetof(uefi::AcpiTableHeader, checksum)] = {};
  int sum = 0;
  for (const std::byte byte : copy) sum += std::to_integer<int>(byte);
  checksum = static_cast<std::byte>(-sum);
  return Status::kSuccess;
}

Status Tables::UninstallAcpiTable(size_t key) { return acpi_tables.erase(key) ? Status::kSuccess : Status::kNotFound; }

}  // namespace sim
