#include "platform/base/log.h"

#include "platform/uefi/status_code.h"

inline namespace platform {

void LogLine(std::string_view format, std::span<const FormatArgument> arguments) {
  Discard(uefi::ReportDebugText(Narrow(EngineVSPrint(Widen(format), arguments))));
}

}  // namespace platform
