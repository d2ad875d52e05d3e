#include "gui/text/font_table.h"

#include "platform/base/global.h"
#include "platform/uefi/firmware_file.h"
#include "port/port_file.h"

namespace gui {
namespace {

constinit Global<FontTable> table;

}  // namespace

FontTable& FontTable::Instance() { return *table; }

void FontTable::LoadFrontEndFonts() {
  Clear();
  for (const Guid& key : {kTextFont, kMonospacedFont, kListFont}) {
    Result<Bytes> file = uefi::ReadFvRawSection(key);
    if (!file) continue;
    // Moving the bytes leaves them where the typeface found them.
    if (auto typeface = gfx::Typeface::Open(*file)) entries_.push_back({key, *std::move(file), std::move(typeface)});
  }
}

void FontTable::Clear() {
  entries_ = std::vector<Entry>();
  built_in_.reset();
}

gfx::Typeface& FontTable::Find(const std::optional<Guid>& key) {
  for (const Entry& entry : entries_) {
    if (entry.key == key) return *entry.typeface;
  }
  if (!entries_.empty()) return *entries_.front().typeface;
  if (!built_in_) built_in_ = gfx::Typeface::Open(*port::FindMemoryFile(port::kBuiltInFont));
  CHECK(built_in_ != nullptr);
  return *built_in_;
}

}  // namespace gui
