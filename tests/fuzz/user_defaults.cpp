// The packed user defaults, which must never reach the passwords.
#include "engine/variables/user_defaults.h"

#include "engine/variables/cache.h"
#include "tests/host/support/engine_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace engine;
  [[maybe_unused]] static auto& machine = *new support::EngineMachine;
  // Set to zeros again for each input, with one byte more than the password fields take up.
  CacheEntry(VariableCache(), kPasswordVariable) = Bytes(kPasswordFieldsSize + 1);
  CacheEntry(VariableCache(), kUserDefaultsVariable) = Copy(BytesAt(data, size));
  RestoreUserDefaults();
  // Just the password fields must still be zero; the byte after them is left out of the check.
  CHECK(IsAllZero(ByteSpan(VariableCache()[kPasswordVariable]).first(kPasswordFieldsSize)));
  return 0;
}
