// A downloaded archive.
#include "tests/sim/firmware.h"
#include "update/net/zip_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static sim::Firmware firmware;
  const auto entry = update::UnzipRom(BytesAt(data, size));
  // However an archive is broken, the answer must be kCrcError; another status ends the run.
  CHECK(entry || entry.status() == Status::kCrcError);
  firmware.log.lines.clear();
  return 0;
}
