#include "boot/hooks/board_variables.h"

#include "engine/database/database.h"
#include "engine/variables/cache.h"
#include "platform/uefi/variable.h"

namespace boot {

std::optional<uint8_t> ReadBoardItem(BoardItem item) {
  constexpr Guid kGuid = "0024FD50-3BC1-436C-BDDD-2C92515C1285"_guid;
  const Bytes items = uefi::GetVariableAlloc(u"SIBoardItemControl", kGuid).value_or({});
  const Result<uint8_t> value = ReadAt<uint8_t>(items, static_cast<size_t>(item));
  return value ? std::optional(*value) : std::nullopt;
}

MutableByteSpan FindCachedVariable(TextView name, const Guid& guid) {
  engine::CacheArray& cache = engine::VariableCache();
  for (const engine::VariableRecord& record : engine::VariableList()) {
    if (record.name == name && record.guid == guid && record.index < cache.size()) return cache[record.index];
  }
  return {};
}

}  // namespace boot
