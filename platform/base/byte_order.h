// Numbers in network byte order. The processor is little-endian, as is everything in UEFI.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>

inline namespace platform {

// A field of a wire record: stored most significant byte first, at any alignment.
template <std::unsigned_integral T>
class BigEndian {
 public:
  BigEndian() = default;
  constexpr BigEndian(T value) : bytes_{} {
    for (size_t i = 0; i < sizeof(T); ++i) bytes_[sizeof(T) - 1 - i] = static_cast<uint8_t>(value >> (8 * i));
  }
  constexpr operator T() const {
    T value = 0;
    for (const uint8_t byte : bytes_) value = static_cast<T>(value << 8 | byte);
    return value;
  }

 private:
  std::array<uint8_t, sizeof(T)> bytes_;
};

}  // namespace platform
