// The status that every fallible operation returns. It has the size and the values of EFI_STATUS, so it crosses the
// protocol edge unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

inline namespace platform {

inline constexpr uint64_t kStatusErrorBit = uint64_t{1} << 63;

enum class [[nodiscard]] Status : uint64_t {
  kSuccess = 0,

  kWarnUnknownGlyph = 1,
  kWarnDeleteFailure = 2,
  kWarnWriteFailure = 3,
  kWarnBufferTooSmall = 4,

  kLoadError = kStatusErrorBit | 1,
  kInvalidParameter = kStatusErrorBit | 2,
  kUnsupported = kStatusErrorBit | 3,
  kBadBufferSize = kStatusErrorBit | 4,
  kBufferTooSmall = kStatusErrorBit | 5,
  kNotReady = kStatusErrorBit | 6,
  kDeviceError = kStatusErrorBit | 7,
  kWriteProtected = kStatusErrorBit | 8,
  kOutOfResources = kStatusErrorBit | 9,
  kVolumeCorrupted = kStatusErrorBit | 10,
  kVolumeFull = kStatusErrorBit | 11,
  kNoMedia = kStatusErrorBit | 12,
  kMediaChanged = kStatusErrorBit | 13,
  kNotFound = kStatusErrorBit | 14,
  kAccessDenied = kStatusErrorBit | 15,
  kNoResponse = kStatusErrorBit | 16,
  kNoMapping = kStatusErrorBit | 17,
  kTimeout = kStatusErrorBit | 18,
  kNotStarted = kStatusErrorBit | 19,
  kAlreadyStarted = kStatusErrorBit | 20,
  kAborted = kStatusErrorBit | 21,
  kIcmpError = kStatusErrorBit | 22,
  kTftpError = kStatusErrorBit | 23,
  kProtocolError = kStatusErrorBit | 24,
  kIncompatibleVersion = kStatusErrorBit | 25,
  kSecurityViolation = kStatusErrorBit | 26,
  kCrcError = kStatusErrorBit | 27,
  kEndOfMedia = kStatusErrorBit | 28,
  kEndOfFile = kStatusErrorBit | 31,
  kInvalidLanguage = kStatusErrorBit | 32,
  kCompromisedData = kStatusErrorBit | 33,

  kNetworkUnreachable = kStatusErrorBit | 100,
  kHostUnreachable = kStatusErrorBit | 101,
  kProtocolUnreachable = kStatusErrorBit | 102,
  kPortUnreachable = kStatusErrorBit | 103,
  kConnectionFin = kStatusErrorBit | 104,
  kConnectionReset = kStatusErrorBit | 105,
  kConnectionRefused = kStatusErrorBit | 106,

  // A failure that has no status of its own.
  kFailure = ~uint64_t{0},
};

// Warnings are not errors.
constexpr bool IsError(Status status) { return (static_cast<uint64_t>(status) & kStatusErrorBit) != 0; }
constexpr bool IsOk(Status status) { return !IsError(status); }

// The name of a status as logs print it, such as "EFI_NOT_FOUND".
std::optional<std::string_view> StatusName(Status status);

// Says that an outcome is ignored on purpose.
template <typename T>
constexpr void Discard(const T&) {}

}  // namespace platform
