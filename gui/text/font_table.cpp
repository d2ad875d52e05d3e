#include "gui/text/font_table.h"

#include <utility>

#include "platform/base/global.h"
#include "platform/uefi/firmware_file.h"
#include "port/port_file.h"

namespace gui {
namespace {

constinit Global<FontTable> table;

constexpr char32_t kFirstAhead = U' ';
constexpr char32_t kLastAhead = U'~';
constexpr size_t kCharactersAhead = kLastAhead - kFirstAhead + 1;
// A rendering takes a fraction of a millisecond, and the POST screen reads its keys between passes.
constexpr int kGlyphsAPass = 8;

}  // namespace

FontTable& FontTable::Instance() { return *table; }

void FontTable::LoadFrontEndFonts() {
  Entries read = std::exchange(read_ahead_, Unread());
  rendered_ahead_ = 0;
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

bool FontTable::RenderAhead(std::span<const int> sizes) {
  gfx::Typeface* text = read_ahead_.front().typeface.get();  // Unread() puts the text font first.
  if (text == nullptr) return false;
  for (int left = kGlyphsAPass; left > 0; --left, ++rendered_ahead_) {
    if (rendered_ahead_ >= sizes.size() * kCharactersAhead) return false;
    text->GlyphFor(kFirstAhead + rendered_ahead_ % kCharactersAhead, sizes[rendered_ahead_ / kCharactersAhead]);
  }
  return true;
}

void FontTable::Clear() {
  entries_ = Unread();
  read_ahead_ = Unread();
  rendered_ahead_ = 0;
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
