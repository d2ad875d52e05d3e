#include "platform/runtime/native_hardware.h"

namespace runtime {
namespace {

// Calls `access` with a zero of the unsigned type of that width.
template <typename Access>
auto WithWidth(AccessWidth width, Access access) {
  if (width == AccessWidth::k8) return access(uint8_t{});
  if (width == AccessWidth::k16) return access(uint16_t{});
  return access(uint32_t{});
}

}  // namespace

uint32_t NativeHardware::ReadPort(uint16_t port, AccessWidth width) {
  return WithWidth(width, [&](auto value) -> uint32_t {
    asm volatile("in %1, %0" : "=a"(value) : "Nd"(port));
    return value;
  });
}

void NativeHardware::WritePort(uint16_t port, AccessWidth width, uint32_t value) {
  WithWidth(width, [&]<typename T>(T) { asm volatile("out %0, %1" : : "a"(static_cast<T>(value)), "Nd"(port)); });
}

uint32_t NativeHardware::ReadRegister(uint64_t address, AccessWidth width) {
  return WithWidth(width, [&]<typename T>(T) -> uint32_t { return *reinterpret_cast<volatile T*>(address); });
}

void NativeHardware::WriteRegister(uint64_t address, AccessWidth width, uint32_t value) {
  WithWidth(width, [&]<typename T>(T) { *reinterpret_cast<volatile T*>(address) = static_cast<T>(value); });
}

uint64_t NativeHardware::ReadMsr(uint32_t index) {
  uint32_t low = 0;
  uint32_t high = 0;
  asm volatile("rdmsr" : "=a"(low), "=d"(high) : "c"(index));
  return uint64_t{high} << 32 | low;
}

void NativeHardware::WriteMsr(uint32_t index, uint64_t value) {
  asm volatile("wrmsr" : : "c"(index), "a"(static_cast<uint32_t>(value)), "d"(static_cast<uint32_t>(value >> 32)));
}

CpuidResult NativeHardware::Cpuid(uint32_t leaf, uint32_t subleaf) {
  CpuidResult result{};
  asm volatile("cpuid"
               : "=a"(result.eax), "=b"(result.ebx), "=c"(result.ecx), "=d"(result.edx)
               : "a"(leaf), "c"(subleaf));
  return result;
}

uint64_t NativeHardware::ReadTimeStampCounter() { return __builtin_ia32_rdtsc(); }

void NativeHardware::Halt() {
  for (;;) asm volatile("cli; hlt");
}

}  // namespace runtime
