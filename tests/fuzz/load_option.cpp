// A Boot#### or Driver#### variable, and the text made from its path.
#include "boot/options/load_option.h"

#include "boot/options/device_path_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Result<boot::LoadOption> option = boot::ParseLoadOption(BytesAt(data, size));
  if (!option) return 0;
  CHECK(option->path.size() + option->optional_data.size() < size);
  boot::LegacyDeviceType(option->path);
  boot::DevicePathToText(option->path);
  return 0;
}
