// The variables "LegacyDevOrder" and "DisabledDevs". What is accepted must be written back as it was.
#include "boot/options/legacy_groups.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kBbsCount = 17;
  boot::ParseDisabledDevs(BytesAt(data, size));
  const auto groups = boot::ParseLegacyDevOrder(BytesAt(data, size), kBbsCount);
  if (!groups) return 0;

  ByteWriter variable;
  for (const boot::LegacyGroup& group : *groups) {
    for (const uint16_t entry : group.entries) CHECK(boot::BbsIndexOf(entry) < kBbsCount);
    boot::WriteLegacyGroup(variable, group);
  }
  CHECK(Equal(variable.bytes(), BytesAt(data, size)));
  return 0;
}
