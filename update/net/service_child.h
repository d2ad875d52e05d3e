// An instance of one of the firmware's network protocols, made through its service binding and destroyed with its
// owner.
#pragma once

#include <string_view>

#include "platform/uefi/service_binding.h"

namespace update {

// What is logged when each of the three steps of opening fails.
struct OpenFailureMessages {
  std::string_view no_binding, no_child, not_opened;
};

class UntypedServiceChild {
 public:
  UntypedServiceChild() = default;
  UntypedServiceChild(const UntypedServiceChild&) = delete;
  UntypedServiceChild& operator=(const UntypedServiceChild&) = delete;
  ~UntypedServiceChild() { Discard(Close()); }

  explicit operator bool() const { return interface_ != nullptr; }

  // Destroying the child also ends every request that is still pending on it.
  Status Close();

 protected:
  Status Open(const Guid& binding, const Guid& protocol, uefi::Handle controller, uefi::Handle agent,
              const OpenFailureMessages& messages);

  void* interface_ = nullptr;

 private:
  uefi::ServiceBindingProtocol* binding_ = nullptr;
  Guid protocol_ = {};
  uefi::Handle agent_ = nullptr;
  uefi::Handle child_ = nullptr;
};

template <typename Protocol>
class ServiceChild : public UntypedServiceChild {
 public:
  Status Open(uefi::Handle controller, uefi::Handle agent, const OpenFailureMessages& messages) {
    return UntypedServiceChild::Open(Protocol::kServiceBindingGuid, Protocol::kGuid, controller, agent, messages);
  }

  Protocol* get() const { return static_cast<Protocol*>(interface_); }
  Protocol* operator->() const { return get(); }
};

}  // namespace update
