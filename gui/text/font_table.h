// The fonts that labels choose from, each known by the GUID of the firmware file it came from.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/guid.h"
#include "platform/gfx/typeface.h"

namespace gui {

// Each covers every language of the setup, since a character missing from a font shows as a box.
inline constexpr Guid kTextFont = "10131007-9EDD-469F-A07A-6D875C1FF85F"_guid;
inline constexpr Guid kMonospacedFont = "5C617E2E-B148-41C2-A6BA-886BC6A09420"_guid;
inline constexpr Guid kListFont = "F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1"_guid;

class FontTable {
 public:
  // The boot's, since it reads ahead before the toolkit runs; whoever runs it clears it afterwards.
  static FontTable& Instance();

  // Replaces the table by the three font files of the firmware. Each is read when a label first needs it, so that
  // what the first frame does not show costs nothing, unless ReadAhead has read it already.
  void LoadFrontEndFonts();
  // Prepares the next LoadFrontEndFonts a step a call, which nothing uses until then, in the order that setup's first
  // frame needs it: the text font; its glyphs of the printable ASCII characters, which nearly every page shows whatever
  // its language, at each of `sizes`, the likeliest first; the other two fonts. False once all is done.
  bool ReadAhead(std::span<const int> sizes = {});
  // Whether ReadAhead has tried the text font, its first step.
  bool IsTextFontReadAhead() const { return read_ahead_.front().tried; }
  // Frees the fonts and their glyph caches. Typefaces are looked up for each use, so labels need not be told.
  void Clear();

  // The font under `key`; else the first of the three that the firmware has; else the small Latin font that is built
  // in.
  gfx::Typeface& Find(const std::optional<Guid>& key = std::nullopt);

 private:
  struct Entry {
    Guid key;
    bool tried = false;  // Read once a run: a file that is missing or no font stays so.
    Bytes file;
    std::unique_ptr<gfx::Typeface> typeface;
  };

  using Entries = std::array<Entry, 3>;
  static Entries Unread() { return {Entry{kTextFont}, Entry{kMonospacedFont}, Entry{kListFont}}; }

  // Null for a font that the firmware does not have.
  static gfx::Typeface* Read(Entry& entry);
  void RenderAhead(gfx::Typeface& text, std::span<const int> sizes);
  gfx::Typeface* Loaded(Entry& entry);

  Entries entries_ = Unread();
  Entries read_ahead_ = Unread();
  size_t rendered_ahead_ = 0;  // Glyphs, in the order that ReadAhead renders them.
  bool from_firmware_ = false;
  std::unique_ptr<gfx::Typeface> built_in_;
};

}  // namespace gui
