// The 128-bit identifier of protocols, variables and files, written in code as
// "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/base/hex.h"

inline namespace platform {

// Packed, because stored formats hold GUIDs at any offset.
struct [[gnu::packed]] Guid {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  std::array<uint8_t, 8> data4;

  // Reads the 8-4-4-4-12 form, in either case.
  static constexpr std::optional<Guid> Parse(std::string_view text) {
    constexpr std::string_view kShape = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
    if (text.size() != kShape.size()) return std::nullopt;
    uint64_t halves[2] = {};
    size_t digits = 0;
    for (size_t i = 0; i < kShape.size(); ++i) {
      const auto digit = HexDigitValue(text[i]);
      if (kShape[i] == '-' ? text[i] != '-' : !digit) return std::nullopt;
      if (!digit) continue;
      uint64_t& half = halves[digits++ / 16];
      half = half << 4 | *digit;
    }
    Guid guid{static_cast<uint32_t>(halves[0] >> 32),
              static_cast<uint16_t>(halves[0] >> 16),
              static_cast<uint16_t>(halves[0]),
              {}};
    for (size_t i = 0; i < 8; ++i) guid.data4[i] = static_cast<uint8_t>(halves[1] >> (56 - 8 * i));
    return guid;
  }

  friend constexpr auto operator<=>(const Guid&, const Guid&) = default;
};
static_assert(sizeof(Guid) == 16);

// A malformed literal does not compile.
consteval Guid operator""_guid(const char* text, size_t length) { return Guid::Parse({text, length}).value(); }

}  // namespace platform
