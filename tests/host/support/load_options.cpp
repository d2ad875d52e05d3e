/*
 * Writes boot variables byte by byte and stands in for the firmware's Legacy BIOS. The variable
 * helpers work on whichever simulated machine is current. The BIOS hands out its own vectors as
 * the device tables, so priorities written by the code under test can be read back, and each boot
 * attempt records them as they were at that moment.
 */
#include "tests/host/support/load_options.h"

#include "platform/base/format.h"
#include "tests/sim/device_paths.h"
#include "tests/sim/support.h"

namespace support {

using sim::Machine;
using sim::ValueBytes;

Bytes LoadOptionBytes(TextView description, ByteSpan paths, uint32_t attributes, ByteSpan data) {
  // The 16-bit length covers the device paths alone, not the description before them or the data
  // after.
  return sim::Join(
      {ValueBytes(attributes), ValueBytes<uint16_t>(paths.size()), sim::TerminatedBytes(description), paths, data});
}

void SetBootOption(uint16_t number, ByteSpan option) {
  // Four upper-case hexadecimal digits: number 10 gives "Boot000A".
  Machine().variables.Set(Format(u"Boot%04X", number), uefi::kGlobalVariableGuid, option);
}

void SetNumbers(TextView name, const Numbers& numbers) {
  Machine().variables.Set(name, uefi::kGlobalVariableGuid, std::as_bytes(std::span(numbers)));
}

Numbers GetNumbers(TextView name) {
  // A missing variable reads as an empty list, the same as one without content.
  const Bytes value = Machine().variables.Get(name, uefi::kGlobalVariableGuid).value_or(Bytes());
  Numbers numbers(value.size() / sizeof(uint16_t));
  CopyInto(std::as_writable_bytes(std::span(numbers)), value);
  return numbers;
}

Bytes BbsPath(uefi::BbsType type) {
  // After the type come two bytes of status flags and the terminator of an empty description.
  return sim::MakePath({sim::PathNode(5, 1, sim::Join({ValueBytes(type), sim::MakeBytes({0, 0, 0})}))});
}

Bytes LegacyGroupBytes(uefi::BbsType type, const Numbers& entries) {
  // The length counts its own two bytes but not the type: three entries give 2 + 2 * 3 = 8.
  return sim::Join({ValueBytes(static_cast<uint32_t>(type)), ValueBytes<uint16_t>(2 + 2 * entries.size()),
                    std::as_bytes(std::span(entries))});
}

LegacyBios::LegacyBios() : LegacyBiosProtocol{.LegacyBoot = Boot, .GetBbsInfo = GetTables} {
  Machine().handles.Install<LegacyBiosProtocol>(this);
}

uint16_t LegacyBios::AddDevice(uefi::BbsType type, std::string_view description, uefi::Handle handle) {
  uefi::BbsEntry device{.priority = uefi::BbsEntry::kUnprioritized, .type = type, .device_handle = handle};
  if (!description.empty()) {
    device.description_segment = 0xE000;
    // Descriptions start 256 bytes apart in segment 0xE000, so that of device 2 lies at 0xE0000 +
    // 0x200 = 0xE0200. A longer one would run into its neighbour's.
    device.description_offset = 0x100 * devices.size();
    uint64_t address = device.description_segment * 16 + device.description_offset;
    for (const char character : description) Machine().hardware.SetRegister(address++, character, AccessWidth::k8);
  }
  devices.push_back(device);
  return devices.size() - 1;
}

Numbers LegacyBios::Priorities() const {
  Numbers priorities;
  for (const uefi::BbsEntry& device : devices) priorities.push_back(device.priority);
  return priorities;
}

Status EFIAPI LegacyBios::Boot(LegacyBiosProtocol* self, const uefi::DevicePathProtocol*, uint32_t, const void*) {
  auto& bios = static_cast<LegacyBios&>(*self);
  bios.boots.push_back(bios.Priorities());
  return bios.boot_status;
}

Status EFIAPI LegacyBios::GetTables(LegacyBiosProtocol* self, uint16_t* hdd_count, uefi::HddInfo** hdds,
                                    uint16_t* bbs_count, uefi::BbsEntry** bbs_table) {
  // The caller gets pointers into the vectors, not copies. Adding a device may move the table and
  // leave an earlier pointer dangling.
  auto& bios = static_cast<LegacyBios&>(*self);
  *hdd_count = bios.hdds.size();
  *hdds = bios.hdds.data();
  *bbs_count = bios.devices.size();
  *bbs_table = bios.devices.data();
  return Status::kSuccess;
}

}  // namespace support
