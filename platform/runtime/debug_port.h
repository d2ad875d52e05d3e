// The I/O port on which the emulator collects the firmware's log.
#pragma once

#include <cstdint>
#include <string_view>

namespace runtime {

// Uses no service of the firmware, so it works at any task priority and when memory has run out.
inline void WriteDebugPort(std::string_view text) {
  constexpr uint16_t kDebugPort = 0x402;
  for (const char character : text) asm volatile("outb %0, %1" : : "a"(character), "Nd"(kDebugPort));
}

}  // namespace runtime
