/*
 * Makes the simulated machine report a processor and four memory slots, two of them filled. The
 * processor's name goes into CPUID leaves, and the rest into an SMBIOS table with its entry point.
 * The firmware is given raw pointers to both buffers, so this object must live as long as the
 * tables are read. Describe() appends to the table and is meant to run once.
 */
#include "tests/host/support/machine_inventory.h"

#include "board/monitor/smbios.h"

namespace support {
namespace {

using Fields = std::initializer_list<std::pair<size_t, uint16_t>>;

void AddStructure(Bytes& table, uint8_t type, uint8_t length, Fields fields, std::string_view text = {}) {
  // The two extra bytes stay zero: they end the string and the string set, and SMBIOS wants both
  // even where there is no text.
  Bytes structure(length + text.size() + 2);
  Discard(WriteAt(structure, 0, std::array{type, length}));
  for (const auto& [offset, value] : fields) Discard(WriteAt(structure, offset, value));
  CopyInto(MutableByteSpan(structure).subspan(length), AsciiBytes(text));
  table.insert(table.end(), structure.begin(), structure.end());
}

}  // namespace

void MachineInventory::Describe(sim::Firmware& firmware) {
  std::array<CpuidResult, 3> brand{};
  CopyInto(MutableBytesOf(brand), AsciiBytes(kProcessor));
  firmware.hardware.cpuid[0x8000'0000].eax = 0x8000'0004;
  // Each leaf carries 16 bytes of the name. Its 30 characters fill the first and 14 bytes of the
  // second, and the rest is zero.
  for (uint32_t part = 0; part < brand.size(); ++part) firmware.hardware.cpuid[0x8000'0002 + part] = brand[part];

  constexpr uint8_t kProcessorType = 4, kMemoryType = 17, kEndType = 127;
  AddStructure(structures_, kProcessorType, 0x2A, {{0x16, kProcessorMhz}});
  for (int channel = 0; channel < 2; ++channel) {
    AddStructure(structures_, kMemoryType, 0x28, {});
    // The value 1 at 0x17 is no text but the number of a string, here the first one after the
    // structure.
    AddStructure(structures_, kMemoryType, 0x28, {{0x0C, kModuleMegabytes}, {0x15, kModuleMhz}, {0x17, 1}},
                 kModuleMaker);
  }
  AddStructure(structures_, kEndType, 4, {});

  entry_point_.resize(24);
  Discard(WriteAt(entry_point_, 12, static_cast<uint32_t>(structures_.size())));
  // The address is taken only now that the table is complete, since appending could move it.
  Discard(WriteAt(entry_point_, 16, structures_.data()));
  firmware.tables.Install(board::kSmbios3Guid, entry_point_.data());
}

}  // namespace support
