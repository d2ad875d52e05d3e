// Debug output: one formatted line a call, sent through the platform's status-code service. It never carries a user
// name or a password.
#pragma once

#include "platform/base/format.h"

inline namespace platform {

// The firmware's side defines it, beside the service (platform/uefi/status_code.cpp): the vocabulary knows nothing of
// the firmware.
void LogLine(std::string_view format, std::span<const FormatArgument> arguments);

// Takes the conversions of Format. The line needs no newline.
template <typename... Arguments>
void Log(std::string_view format, const Arguments&... arguments) {
  LogLine(format, std::array<FormatArgument, sizeof...(Arguments)>{FormatArgument(arguments)...});
}

}  // namespace platform
