// The status-code service, which carries progress codes, errors and debug text to the platform.
#pragma once

#include <string_view>

#include "platform/uefi/types.h"

namespace uefi {

inline constexpr uint32_t kProgressCode = 1;
inline constexpr uint32_t kErrorCode = 2;
inline constexpr uint32_t kDebugCode = 3;
inline constexpr uint32_t kMajorErrorCode = 0x8000'0000 | kErrorCode;
inline constexpr uint32_t kStatusCodeTypeMask = 0xFF;

// The head of the data that may come with a code.
struct StatusCodeData {
  uint16_t header_size;
  uint16_t size;
  Guid type;
};
static_assert(sizeof(StatusCodeData) == 20);

struct StatusCodeStringData {
  static constexpr Guid kType = "92D11080-496F-4D95-BE7E-037488382B0A"_guid;
  enum class Encoding : uint32_t { kAscii = 0, kUnicode = 1, kToken = 2 };

  StatusCodeData header;
  Encoding encoding;
  const char* ascii;
  uint64_t token_padding;
};
static_assert(sizeof(StatusCodeStringData) == 40);

struct StatusCodeProtocol {
  static constexpr Guid kGuid = "D2B2B828-0826-48A7-B3DF-983C006024F0"_guid;

  Status(EFIAPI* ReportStatusCode)(uint32_t type, uint32_t value, uint32_t instance, const Guid* caller,
                                   const StatusCodeData* data);
};

// Both give Status::kUnsupported without the service.
Status ReportStatusCodeValue(uint32_t type, uint32_t value);
// One line, sent as ASCII string data with a newline added.
Status ReportDebugText(std::string_view line);

}  // namespace uefi
