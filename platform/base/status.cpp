#include "platform/base/status.h"

#include <span>

inline namespace platform {
namespace {

constexpr uint64_t kFirmwareBit = uint64_t{1} << 61;
constexpr uint64_t kOemBit = uint64_t{1} << 62;

// Each table is indexed by the code; null marks a code without a name.
constexpr const char* kErrors[] = {
    nullptr,
    "EFI_LOAD_ERROR",
    "EFI_INVALID_PARAMETER",
    "EFI_UNSUPPORTED",
    "EFI_BAD_BUFFER_SIZE",
    "EFI_BUFFER_TOO_SMALL",
    "EFI_NOT_READY",
    "EFI_DEVICE_ERROR",
    "EFI_WRITE_PROTECTED",
    "EFI_OUT_OF_RESOURCES",
    "EFI_VOLUME_CORRUPTED",
    "EFI_VOLUME_FULL",
    "EFI_NO_MEDIA",
    "EFI_MEDIA_CHANGED",
    "EFI_NOT_FOUND",
    "EFI_ACCESS_DENIED",
    "EFI_NO_RESPONSE",
    "EFI_NO_MAPPING",
    "EFI_TIMEOUT",
    "EFI_NOT_STARTED",
    "EFI_ALREADY_STARTED",
    "EFI_ABORTED",
    "EFI_ICMP_ERROR",
    "EFI_TFTP_ERROR",
    "EFI_PROTOCOL_ERROR",
    "EFI_INCOMPATIBLE_VERSION",
    "EFI_SECURITY_VIOLATION",
    "EFI_CRC_ERROR",
    "EFI_END_OF_MEDIA",
    "EFI_UNDEFINED_29",
    "EFI_UNDEFINED_30",
};
constexpr const char* kFirmwareErrors[] = {"EFI_INTERRUPT_PENDING", "EFI_REQUEST_UNLOAD_IMAGE",
                                           "EFI_NOT_AVAILABLE_YET"};
constexpr const char* kOemErrors[] = {nullptr, "EFI_DBE_EOF", "EFI_DBE_BOF"};
constexpr const char* kWarnings[] = {"EFI_SUCCESS", "EFI_WARN_UNKNOWN_GLYPH", "EFI_WARN_DELETE_FAILURE",
                                     "EFI_WARN_WRITE_FAILURE", "EFI_WARN_BUFFER_TOO_SMALL"};
constexpr const char* kFirmwareWarnings[] = {"EFI_WARN_INTERRUPT_SOURCE_PENDING", "EFI_WARN_INTERRUPT_SOURCE_QUIESCED"};

std::optional<std::string_view> Pick(std::span<const char* const> names, uint64_t code) {
  if (code >= names.size() || names[code] == nullptr) return std::nullopt;
  return names[code];
}

}  // namespace

std::optional<std::string_view> StatusName(Status status) {
  const auto value = static_cast<uint64_t>(status);
  if (!IsError(status)) {
    return (value & kFirmwareBit) != 0 ? Pick(kFirmwareWarnings, value & ~kFirmwareBit) : Pick(kWarnings, value);
  }
  const uint64_t code = value & ~(kStatusErrorBit | kOemBit | kFirmwareBit);
  if ((value & kFirmwareBit) != 0) return Pick(kFirmwareErrors, code);
  if ((value & kOemBit) != 0) return Pick(kOemErrors, code);
  return Pick(kErrors, code);
}

}  // namespace platform
