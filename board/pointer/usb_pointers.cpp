#include "board/pointer/usb_pointers.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/global.h"
#include "platform/base/log.h"
#include "platform/uefi/driver_binding.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/usb_io.h"

namespace board {
namespace {

using uefi::DriverBindingProtocol;
using uefi::PointerSources;
using uefi::UsbIoProtocol;

constexpr uint8_t kHidClass = 3;
constexpr uint8_t kBootSubclass = 1;
constexpr uint8_t kMouseProtocol = 2;
constexpr uint16_t kEmulatorVendor = 0x0627;
constexpr uint8_t kEndpointIn = 0x80;

constexpr uint8_t kClassRequestToInterface = 0x21;
constexpr uint8_t kSetProtocol = 0x0B;
constexpr uint16_t kBootProtocol = 0;
constexpr uint32_t kRequestTimeoutMs = 100;
constexpr uint32_t kDriverVersion = 0x10;

constexpr uint8_t kStandardRequestToEndpoint = 0x02;
constexpr uint8_t kClearFeature = 0x01;
constexpr uint16_t kEndpointHalt = 0;
constexpr uint32_t kStalled = 0x02;  // A bit of a transfer's result.
// A device whose report failed is listened to again once it has had time to recover.
constexpr uefi::Duration kRetryDelay = uefi::Milliseconds(100);

struct MouseReport {
  uint8_t buttons;
  int8_t x, y, wheel;
};

struct [[gnu::packed]] TabletReport {
  uint8_t buttons;
  uint16_t x, y;
  int8_t wheel;
};

constinit PointerListener report_listener = nullptr;

struct UsbPointer {
  UsbIoProtocol* usb;
  bool is_mouse;
  uint8_t interface_number;
  uefi::UsbEndpointDescriptor endpoint;
};

// A device that is listened to. The host controller's callbacks carry it, so it stays in place while it is connected.
struct Connection {
  uefi::Handle controller;
  UsbPointer pointer;
  uefi::Event retry;
};

constinit Global<std::vector<std::unique_ptr<Connection>>> connections;

// Report descriptors are not read: a mouse has the boot format, and the one tablet is known by its maker.
Result<UsbPointer> Identify(uefi::Handle controller) {
  auto* usb = uefi::HandleProtocol<UsbIoProtocol>(controller);
  if (usb == nullptr) return Status::kUnsupported;
  uefi::UsbDeviceDescriptor device{};
  uefi::UsbInterfaceDescriptor interface {};
  TRY(usb->GetDeviceDescriptor(usb, &device));
  TRY(usb->GetInterfaceDescriptor(usb, &interface));
  const bool is_mouse = interface.interface_subclass == kBootSubclass && interface.interface_protocol == kMouseProtocol;
  const bool is_tablet = interface.interface_subclass != kBootSubclass && device.vendor_id == kEmulatorVendor;
  if (interface.interface_class != kHidClass || !(is_mouse || is_tablet)) return Status::kUnsupported;

  for (uint8_t index = 0; index < interface.endpoint_count; ++index) {
    uefi::UsbEndpointDescriptor endpoint{};
    TRY(usb->GetEndpointDescriptor(usb, index, &endpoint));
    if (endpoint.endpoint_address & kEndpointIn) return UsbPointer{usb, is_mouse, interface.interface_number, endpoint};
  }
  return Status::kUnsupported;
}

Status EFIAPI OnReport(void* data, size_t size, void* context, uint32_t result);

Status Listen(Connection& connection) {
  auto& [usb, is_mouse, interface_number, endpoint] = connection.pointer;
  if (is_mouse) {
    uefi::UsbDeviceRequest request = {kClassRequestToInterface, kSetProtocol, kBootProtocol, interface_number, 0};
    uint32_t result = 0;
    TRY(usb->ControlTransfer(usb, &request, uefi::UsbDirection::kNoData, kRequestTimeoutMs, nullptr, 0, &result));
  }
  return usb->AsyncInterruptTransfer(usb, endpoint.endpoint_address, true, endpoint.interval, endpoint.max_packet_size,
                                     OnReport, &connection);
}

void EFIAPI OnRetry(uefi::EventHandle, void* context) {
  auto& connection = *static_cast<Connection*>(context);
  if (IsError(Listen(connection))) Discard(connection.retry.SetTimer(uefi::TimerDelay::kRelative, kRetryDelay));
}

// A failed transfer ends the device's reports: the reports stop, a stalled endpoint is freed, and they start again
// a little later. Without that, one error on a busy bus leaves the pointer dead for the rest of the boot.
void Recover(Connection& connection, uint32_t result) {
  UsbIoProtocol* usb = connection.pointer.usb;
  const uint8_t endpoint = connection.pointer.endpoint.endpoint_address;
  Discard(usb->AsyncInterruptTransfer(usb, endpoint, false, 0, 0, nullptr, nullptr));
  if (result & kStalled) {
    uefi::UsbDeviceRequest request = {kStandardRequestToEndpoint, kClearFeature, kEndpointHalt, endpoint, 0};
    uint32_t status = 0;
    Discard(usb->ControlTransfer(usb, &request, uefi::UsbDirection::kNoData, kRequestTimeoutMs, nullptr, 0, &status));
  }
  Discard(connection.retry.SetTimer(uefi::TimerDelay::kRelative, kRetryDelay));
}

Status EFIAPI OnReport(void* data, size_t size, void* context, uint32_t result) {
  auto& connection = *static_cast<Connection*>(context);
  if (result != 0) {
    Recover(connection, result);
    return Status::kDeviceError;
  }
  if (connection.pointer.is_mouse) {
    if (size < offsetof(MouseReport, wheel)) return Status::kDeviceError;
    MouseReport report{};  // The wheel is optional.
    CopyInto(MutableBytesOf(report), BytesAt(data, size));
    report_listener({PointerSources::kRelative, report.buttons, report.x, report.y, report.wheel});
  } else {
    const auto report = TRY(ReadAt<TabletReport>(BytesAt(data, size), 0));
    report_listener({PointerSources::kAbsolute, report.buttons, report.x, report.y, report.wheel});
  }
  return Status::kSuccess;
}

Status Disown(DriverBindingProtocol* self, uefi::Handle controller) {
  return uefi::Boot().CloseProtocol(controller, &UsbIoProtocol::kGuid, self->driver_binding_handle, controller);
}

Status EFIAPI Supported(DriverBindingProtocol*, uefi::Handle controller, const uefi::DevicePathProtocol*) {
  return Identify(controller).status();
}

Status EFIAPI Start(DriverBindingProtocol* self, uefi::Handle controller, const uefi::DevicePathProtocol*) {
  const UsbPointer pointer = TRY(Identify(controller));
  auto connection = std::make_unique<Connection>(Connection{controller, pointer, {}});
  connection->retry = TRY(uefi::Event::Create(uefi::kEventTimer | uefi::kEventNotifySignal, uefi::Tpl::kCallback,
                                              OnRetry, connection.get()));
  void* interface = nullptr;
  TRY(uefi::Boot().OpenProtocol(controller, &UsbIoProtocol::kGuid, &interface, self->driver_binding_handle, controller,
                                uefi::kOpenByDriver));
  const Status status = Listen(*connection);
  Log("Pointer: %a connected: %r", pointer.is_mouse ? "mouse" : "tablet", status);
  if (IsError(status)) {
    Discard(Disown(self, controller));
    return status;
  }
  connections->push_back(std::move(connection));
  return status;
}

Status EFIAPI Stop(DriverBindingProtocol* self, uefi::Handle controller, size_t, uefi::Handle*) {
  auto& list = *connections;
  const auto found = std::ranges::find(list, controller, [](const auto& each) { return each->controller; });
  if (found != list.end()) {
    const UsbPointer& pointer = (*found)->pointer;
    Discard(pointer.usb->AsyncInterruptTransfer(pointer.usb, pointer.endpoint.endpoint_address, false, 0, 0, nullptr,
                                                nullptr));
    list.erase(found);  // Closes its timer too.
  }
  report_listener({.source = PointerSources::kRelative});  // No button may stay down.
  return Disown(self, controller);
}

constinit DriverBindingProtocol binding = {Supported, Start, Stop, kDriverVersion, nullptr, nullptr};

}  // namespace

Status InstallUsbPointerDriver(PointerListener listener) {
  report_listener = listener;
  binding.image_handle = binding.driver_binding_handle = uefi::ImageHandle();
  return uefi::InstallProtocol(binding.driver_binding_handle, binding);
}

}  // namespace board
