#include "update/net/service_child.h"

#include "platform/uefi/protocols.h"
#include "update/net/logging.h"

namespace update {
namespace {

// A call that succeeds without handing anything back has failed too.
Status Delivered(Status status, const void* result) {
  return IsOk(status) && result == nullptr ? Status::kLoadError : status;
}

}  // namespace

Status UntypedServiceChild::Open(const Guid& binding, const Guid& protocol, uefi::Handle controller, uefi::Handle agent,
                                 const OpenFailureMessages& messages) {
  Discard(Close());
  protocol_ = protocol;
  agent_ = agent;
  binding_ = static_cast<uefi::ServiceBindingProtocol*>(uefi::HandleProtocol(controller, binding));
  if (binding_ == nullptr) return LogFailure(Status::kUnsupported, messages.no_binding);

  Status status = binding_->CreateChild(binding_, &child_);
  TRY(LogFailure(Delivered(status, child_), messages.no_child));
  status = uefi::Boot().OpenProtocol(child_, &protocol_, &interface_, agent_, child_, uefi::kOpenByDriver);
  return LogFailure(Delivered(status, interface_), messages.not_opened);
}

Status UntypedServiceChild::Close() {
  if (std::exchange(interface_, nullptr) != nullptr) {
    Discard(LogFailure(uefi::Boot().CloseProtocol(child_, &protocol_, agent_, child_), "gBS->CloseProtocol() = %r"));
  }
  if (child_ == nullptr) return Status::kSuccess;
  return LogFailure(binding_->DestroyChild(binding_, std::exchange(child_, nullptr)), "DestroyChild() = %r");
}

}  // namespace update
