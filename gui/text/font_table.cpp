/*
 * Finds the typeface for a font key, opening firmware fonts on first use and falling back when one
 * is missing. Find serves from `entries_`, while ReadAhead fills `read_ahead_` a small step a
 * call. LoadFrontEndFonts moves the second table over the first, so glyphs rendered ahead come
 * along with their typefaces.
 */
#include "gui/text/font_table.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/base/lifetime.h"
#include "platform/uefi/firmware_file.h"
#include "port/port_file.h"

namespace gui {
namespace {

// The printable ASCII characters, those that setup's texts use most first.
constexpr std::u32string_view kCharactersAhead =
    U"etaoinsrlcdhumpgfyvbwkxqjz SCEMPTABDIRFLUNOHVGWKYXZJQ0123456789.:()-/%,&'+_#!?\"*;<=>@[\\]^`{|}~$";

consteval bool HoldsEachPrintableAsciiCharacterOnce(std::u32string_view characters) {
  for (char32_t character = U' '; character <= U'~'; ++character) {
    if (std::ranges::count(characters, character) != 1) return false;
  }
  return characters.size() == U'~' - U' ' + 1;
}
static_assert(HoldsEachPrintableAsciiCharacterOnce(kCharactersAhead));
// A rendering takes a fraction of a millisecond, and the POST screen reads its keys between passes.
constexpr int kGlyphsAPass = 8;

}  // namespace

FontTable& FontTable::Instance() { return StateOf<Lifetime::kBoot, FontTable>(); }

void FontTable::LoadFrontEndFonts() {
  // Taken out first, because Clear() resets `read_ahead_` too and would drop what was read.
  Entries read = std::exchange(read_ahead_, Unread());
  rendered_ahead_ = 0;
  Clear();
  entries_ = std::move(read);
  from_firmware_ = true;
}

bool FontTable::ReadAhead(std::span<const int> sizes) {
  Entry& text = read_ahead_.front();  // Unread() puts the text font first.
  if (!text.tried) {
    Read(text);
    return true;
  }
  // Two sizes make 190 glyphs, so 24 calls. Without a text font or sizes, the other fonts come
  // next.
  if (text.typeface && rendered_ahead_ < sizes.size() * kCharactersAhead.size()) {
    RenderAhead(*text.typeface, sizes);
    return true;
  }
  for (Entry& entry : read_ahead_) {
    if (!entry.tried) {
      Read(entry);
      return true;
    }
  }
  return false;
}

void FontTable::RenderAhead(gfx::Typeface& text, std::span<const int> sizes) {
  const size_t count = kCharactersAhead.size();
  for (int left = kGlyphsAPass; left > 0 && rendered_ahead_ < sizes.size() * count; --left, ++rendered_ahead_) {
    // With 95 characters, index 97 is the third character, 'a', at the second size. The count
    // carries over between calls, so `sizes` must stay the same throughout.
    text.GlyphFor(kCharactersAhead[rendered_ahead_ % count], sizes[rendered_ahead_ / count]);
  }
}

void FontTable::Clear() {
  entries_ = Unread();
  read_ahead_ = Unread();
  rendered_ahead_ = 0;
  from_firmware_ = false;
  built_in_.reset();
}

gfx::Typeface* FontTable::Read(Entry& entry) {
  // Marked before the read, so a failure is remembered and later calls return null without reading
  // again.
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
    // An empty `key` equals no entry, so the search goes on to the loop below, where the text font
    // comes first.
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
