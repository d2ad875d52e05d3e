// Finds the firmware update that the operating system has left in memory across a reset.
#pragma once

#include <optional>

#include "platform/base/bytes.h"
#include "platform/base/guid.h"

namespace frontend {

// The first BIOS image capsule, from its header to the end of the memory it was handed over in.
std::optional<ByteSpan> FindUpdateCapsule();

// The image in one capsule, which comes bare or wrapped in a capsule of `update_guid`.
std::optional<ByteSpan> FindBiosImage(ByteSpan capsule, const Guid& update_guid);

}  // namespace frontend
