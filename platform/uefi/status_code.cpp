#include "platform/uefi/status_code.h"

#include <string>

#include "platform/base/log.h"
#include "platform/uefi/protocols.h"

namespace uefi {
namespace {

constexpr uint32_t kSoftwareDxeDriver = 0x0305'0000;

Status Report(uint32_t type, uint32_t value, const StatusCodeData* data) {
  auto* service = IsAttached() ? LocateProtocol<StatusCodeProtocol>() : nullptr;
  if (service == nullptr) return Status::kUnsupported;
  return service->ReportStatusCode(type, value, 0, nullptr, data);
}

}  // namespace

Status ReportStatusCodeValue(uint32_t type, uint32_t value) { return Report(type, value, nullptr); }

Status ReportDebugText(std::string_view line) {
  const std::string text = std::string(line) + '\n';
  const StatusCodeStringData data = {
      .header = {sizeof(StatusCodeData), sizeof(StatusCodeStringData) - sizeof(StatusCodeData),
                 StatusCodeStringData::kType},
      .encoding = StatusCodeStringData::Encoding::kAscii,
      .ascii = text.c_str(),
      .token_padding = 0,
  };
  return Report(kDebugCode, kSoftwareDxeDriver, &data.header);
}

}  // namespace uefi

inline namespace platform {

void LogLine(std::string_view format, std::span<const FormatArgument> arguments) {
  Discard(uefi::ReportDebugText(Narrow(EngineVSPrint(Widen(format), arguments))));
}

}  // namespace platform
