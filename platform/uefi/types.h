// The basic types of UEFI. UINTN is size_t, BOOLEAN is bool and CHAR16 is char16_t.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/guid.h"
#include "platform/base/status.h"

// The calling convention of everything that the firmware calls or that we call in it.
#define EFIAPI __attribute__((ms_abi))

namespace uefi {

using Handle = void*;
using EventHandle = void*;
using PhysicalAddress = uint64_t;
using Lba = uint64_t;

enum class Tpl : size_t { kApplication = 4, kCallback = 8, kNotify = 16, kHighLevel = 31 };

enum class MemoryType : uint32_t {
  kReserved = 0,
  kLoaderCode = 1,
  kLoaderData = 2,
  kBootServicesCode = 3,
  kBootServicesData = 4,
  kRuntimeServicesCode = 5,
  kRuntimeServicesData = 6,
  kConventional = 7,
  kUnusable = 8,
  kAcpiReclaim = 9,
  kAcpiNvs = 10,
};

struct Time {
  uint16_t year;
  uint8_t month, day, hour, minute, second, pad1;
  uint32_t nanosecond;
  int16_t time_zone;
  uint8_t daylight, pad2;

  bool operator==(const Time&) const = default;
};
static_assert(sizeof(Time) == 16);

struct TableHeader {
  uint64_t signature;
  uint32_t revision, header_size, crc32, reserved;
};
static_assert(sizeof(TableHeader) == 24);

// The header of a device-path node; a pointer to the first one stands for the path.
struct [[gnu::packed]] DevicePathProtocol {
  static constexpr Guid kGuid = "09576E91-6D3F-11D2-8E39-00A0C969723B"_guid;

  uint8_t type;
  uint8_t subtype;
  uint16_t length;
};
static_assert(sizeof(DevicePathProtocol) == 4);

struct SystemTable;

}  // namespace uefi
