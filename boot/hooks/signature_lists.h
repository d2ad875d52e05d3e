// The format of the Secure Boot key databases: one list of equally large signatures after the other.
#pragma once

#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/guid.h"

namespace boot {

inline constexpr Guid kRsa2048Signature = "3C5766E8-269C-4E34-AA14-ED776E85B3B6"_guid;
inline constexpr Guid kX509Signature = "A5C059A1-94E4-4AA7-87B5-AB155C2BF072"_guid;

struct SignatureList {
  Guid type;
  size_t offset;  // In the database.
  size_t size;
  size_t count;
  ByteSpan first_signature;  // Without its owner.
};

// kSecurityViolation for a database that is too large, has a malformed list, or has no whole one. A last list that is
// cut short is left out.
Result<std::vector<SignatureList>> ParseSignatureLists(ByteSpan database);

}  // namespace boot
