#include "board/debug_log/debug_log.h"

#include "platform/runtime/debug_port.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/status_code_router.h"

namespace board {
namespace {

using runtime::WriteDebugPort;

// Codes are also reported from inside the allocator, so nothing here may allocate.
void WriteCode(std::string_view kind, uint32_t value) {
  WriteDebugPort(kind);
  for (int shift = 28; shift >= 0; shift -= 4) WriteDebugPort({&"0123456789ABCDEF"[value >> shift & 0xF], 1});
  WriteDebugPort("\n");
}

void WriteText(const uefi::StatusCodeData* data) {
  if (data == nullptr || data->type != uefi::StatusCodeStringData::kType) return;
  const auto& text = *reinterpret_cast<const uefi::StatusCodeStringData*>(data);
  if (text.encoding == uefi::StatusCodeStringData::Encoding::kAscii) WriteDebugPort(text.ascii);
}

Status EFIAPI OnStatusCode(uint32_t type, uint32_t value, uint32_t, const Guid*, const uefi::StatusCodeData* data) {
  switch (type & uefi::kStatusCodeTypeMask) {
    case uefi::kProgressCode:
      WriteCode("Progress code ", value);
      break;
    case uefi::kErrorCode:
      WriteCode("Error code ", value);
      break;
    default:
      WriteText(data);
      break;
  }
  return Status::kSuccess;
}

// The router lives on under the operating system, and this driver does not.
void EFIAPI StopListening(uefi::EventHandle, void* router) {
  Discard(static_cast<uefi::StatusCodeRouterProtocol*>(router)->Unregister(OnStatusCode));
}

}  // namespace

Status StartDebugLog() {
  auto* router = uefi::LocateProtocol<uefi::StatusCodeRouterProtocol>();
  if (router == nullptr) return Status::kNotFound;
  uefi::Event at_exit = TRY(uefi::Event::OnGroup(uefi::kEventGroupExitBootServices, StopListening, router));
  TRY(router->Register(OnStatusCode, uefi::Tpl::kHighLevel));
  at_exit.Release();
  return Status::kSuccess;
}

}  // namespace board
