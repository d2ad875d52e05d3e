#include "boot/passwords/password_record.h"

#include "engine/variables/cache.h"

namespace boot {

std::optional<SetupPasswordRecord> ReadPasswordVariable() {
  Bytes value = engine::CopyCachedVariable(engine::kPasswordVariable);
  if (value.size() != sizeof(SetupPasswordRecord)) value = engine::GetVariableByIndex(engine::kPasswordVariable);
  if (value.size() != sizeof(SetupPasswordRecord)) return std::nullopt;
  return *ReadAt<SetupPasswordRecord>(value, 0);
}

InstalledPasswords GetInstalledPasswords() {
  const auto record = ReadPasswordVariable();
  if (!record) return {};
  return {.user = !IsAllZero(record->user), .administrator = !IsAllZero(record->administrator)};
}

}  // namespace boot
