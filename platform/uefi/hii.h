// The vocabulary of the Human Interface Infrastructure: handles, identifiers and the headers of packages.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

// Names one package list in the HII database.
using HiiHandle = struct OpaqueHiiHandle*;

using StringId = uint16_t;
using ImageId = uint16_t;
using QuestionId = uint16_t;
using FormId = uint16_t;
using VarStoreId = uint16_t;

enum class PackageType : uint8_t {
  kAll = 0x00,
  kGuid = 0x01,
  kForms = 0x02,
  kStrings = 0x04,
  kFonts = 0x05,
  kImages = 0x06,
  kSimpleFonts = 0x07,
  kDevicePath = 0x08,
  kKeyboardLayout = 0x09,
  kAnimations = 0x0A,
  kEnd = 0xDF,
};

// Packages follow, the last of type kEnd.
struct PackageListHeader {
  // On an image's handle, this protocol is the package list among the image's resources.
  static constexpr Guid kGuid = "6A1EE763-D47A-43B4-AABE-EF1DE2AB56FC"_guid;

  Guid guid;
  uint32_t length;  // With this header.
};
static_assert(sizeof(PackageListHeader) == 20);

// Packages lie at any address, hence the packing.
struct [[gnu::packed]] PackageHeader {
  uint32_t length_and_type;

  static constexpr PackageHeader Make(PackageType type, size_t length) {
    return {static_cast<uint32_t>(length) | static_cast<uint32_t>(type) << 24};
  }
  constexpr uint32_t length() const { return length_and_type & 0xFF'FFFF; }  // With this header.
  constexpr PackageType type() const { return static_cast<PackageType>(length_and_type >> 24); }
};
static_assert(sizeof(PackageHeader) == 4);

// The language tag follows, in terminated ASCII. Both sizes count from the start of the package.
struct [[gnu::packed]] StringPackageHeader {
  PackageHeader header;
  uint32_t header_size;
  uint32_t string_info_offset;
  char16_t language_window[16];
  StringId language_name;
};
static_assert(sizeof(StringPackageHeader) == 46);

// The first byte of each block of a string package.
enum class StringBlock : uint8_t {
  kEnd = 0x00,
  kScsu = 0x10,
  kScsuFont = 0x11,
  kScsuList = 0x12,
  kScsuFontList = 0x13,
  kUcs2 = 0x14,
  kUcs2Font = 0x15,
  kUcs2List = 0x16,
  kUcs2FontList = 0x17,
  kDuplicate = 0x20,
  kSkip2 = 0x21,
  kSkip1 = 0x22,
  kExtended1 = 0x30,
  kExtended2 = 0x31,
  kExtended4 = 0x32,
};

inline constexpr size_t kGlyphWidth = 8;
inline constexpr size_t kGlyphHeight = 19;

// The narrow glyphs follow, then the wide ones.
struct [[gnu::packed]] SimpleFontPackageHeader {
  PackageHeader header;
  uint16_t narrow_glyph_count;
  uint16_t wide_glyph_count;
};

struct [[gnu::packed]] NarrowGlyph {
  char16_t character;
  uint8_t attributes;
  uint8_t rows[kGlyphHeight];
};
static_assert(sizeof(NarrowGlyph) == 22);

struct [[gnu::packed]] WideGlyph {
  char16_t character;
  uint8_t attributes;
  uint8_t left_rows[kGlyphHeight];
  uint8_t right_rows[kGlyphHeight];
  uint8_t padding[3];
};
static_assert(sizeof(WideGlyph) == 44);

struct FontInfo {
  uint32_t style;
  uint16_t size;
  char16_t name[1];  // Runs on to its terminator.
};

}  // namespace uefi
