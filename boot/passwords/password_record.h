// The setup variable that holds the two setup passwords and, in its last byte, the choice of POST screen.
#pragma once

#include <optional>

#include "platform/base/guid.h"
#include "platform/base/text.h"

namespace boot {

inline constexpr TextView kPasswordVariableName = u"ORVZULSetup";
inline constexpr Guid kPasswordVariableGuid = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"_guid;

// Any other value counts as kLogo.
enum class PostScreenStyle : uint8_t { kText = 0, kLogo = 1, kScaledLogo = 2 };

struct SetupPasswordRecord {
  static constexpr size_t kPasswordLength = 20;
  using Field = std::array<std::byte, kPasswordLength * sizeof(char16_t)>;  // All zero for no password.

  Field user;
  Field administrator;
  PostScreenStyle post_screen;
};
static_assert(sizeof(SetupPasswordRecord) == 81);

// From the variable cache, or else from storage.
std::optional<SetupPasswordRecord> ReadPasswordVariable();

struct InstalledPasswords {
  bool user = false;
  bool administrator = false;
};
InstalledPasswords GetInstalledPasswords();

}  // namespace boot
