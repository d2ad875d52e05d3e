#include "gui/text/font_table.h"

#include <utility>

#include "platform/base/global.h"
#include "platform/uefi/firmware_file.h"
#include "port/port_file.h"

namespace gui {
namespace {

constinit Global<FontTable> table;

}  // namespace

FontTable& FontTable::Instance() { return *table; }

void FontTable::LoadFrontEndFonts() {
  Entries read = std::exchange(read_ahead_, Unread());
  Clear();
  entries_ = std::move(read);
  from_firmware_ = true;
}

bool FontTable::ReadAhead() {
  for (Entry& entry : read_ahead_) {
    if (!entry.tried) {
      Read(entry);
      return true;
    }
  }
  return false;
}

void FontTable::Clear() {
  entries_ = Unread();
  read_ahead_ = Unread();
  from_firmware_ = false;
  built_in_.reset();
}

gfx::Typeface* FontTable::Read(Entry& entry) {
  if (!std::exchange(entry.tried, true)) {
    Result<Bytes> file = uefi::ReadFvRawSection(entry.key);
    if (!file) return nullptr;
    // Moving the bytes leaves them where the typeface found them.
    if (auto typeface = gfx::Typeface::Open(*file)) {
      entry.file = *std::move(file);
      entry.typeface = std::move(typeface);
    }
  }
  return entry.typeface.get();
}

gfx::Typeface* FontTable::Loaded(Entry& entry) { return from_firmware_ ? Read(entry) : nullptr; }

gfx::Typeface& FontTable::Find(const std::optional<Guid>& key) {
  for (Entry& entry : entries_) {
    if (entry.key != key) continue;
    if (gfx::Typeface* typeface = Loaded(entry)) return *typeface;
  }
  for (Entry& entry : entries_) {
    if (gfx::Typeface* typeface = Loaded(entry)) return *typeface;
  }
  if (!built_in_) built_in_ = gfx::Typeface::Open(*port::FindMemoryFile(port::kBuiltInFont));
  CHECK(built_in_ != nullptr);
  return *built_in_;
}

}  // namespace gui
