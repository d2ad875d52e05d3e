#include "board/pointer/usb_pointers.h"

#include "platform/base/bytes.h"
#include "platform/base/log.h"
#include "platform/uefi/driver_binding.h"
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

Status EFIAPI OnMouseReport(void* data, size_t size, void*, uint32_t result) {
  if (result != 0 || size < offsetof(MouseReport, wheel)) return Status::kDeviceError;
  MouseReport report{};  // The wheel is optional.
  CopyInto(MutableBytesOf(report), BytesAt(data, size));
  report_listener({PointerSources::kRelative, report.buttons, report.x, report.y, report.wheel});
  return Status::kSuccess;
}

Status EFIAPI OnTabletReport(void* data, size_t size, void*, uint32_t result) {
  if (result != 0) return Status::kDeviceError;
  const auto report = TRY(ReadAt<TabletReport>(BytesAt(data, size), 0));
  report_listener({PointerSources::kAbsolute, report.buttons, report.x, report.y, report.wheel});
  return Status::kSuccess;
}

struct UsbPointer {
  UsbIoProtocol* usb;
  bool is_mouse;
  uint8_t interface_number;
  uefi::UsbEndpointDescriptor endpoint;
};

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

Status Listen(const UsbPointer& pointer) {
  auto& [usb, is_mouse, interface_number, endpoint] = pointer;
  if (is_mouse) {
    uefi::UsbDeviceRequest request = {kClassRequestToInterface, kSetProtocol, kBootProtocol, interface_number, 0};
    uint32_t result = 0;
    TRY(usb->ControlTransfer(usb, &request, uefi::UsbDirection::kNoData, kRequestTimeoutMs, nullptr, 0, &result));
  }
  return usb->AsyncInterruptTransfer(usb, endpoint.endpoint_address, true, endpoint.interval, endpoint.max_packet_size,
                                     is_mouse ? OnMouseReport : OnTabletReport, nullptr);
}

Status Disown(DriverBindingProtocol* self, uefi::Handle controller) {
  return uefi::Boot().CloseProtocol(controller, &UsbIoProtocol::kGuid, self->driver_binding_handle, controller);
}

Status EFIAPI Supported(DriverBindingProtocol*, uefi::Handle controller, const uefi::DevicePathProtocol*) {
  return Identify(controller).status();
}

Status EFIAPI Start(DriverBindingProtocol* self, uefi::Handle controller, const uefi::DevicePathProtocol*) {
  const UsbPointer pointer = TRY(Identify(controller));
  void* interface = nullptr;
  TRY(uefi::Boot().OpenProtocol(controller, &UsbIoProtocol::kGuid, &interface, self->driver_binding_handle, controller,
                                uefi::kOpenByDriver));
  const Status status = Listen(pointer);
  if (IsError(status)) Discard(Disown(self, controller));
  Log("Pointer: %a connected: %r", pointer.is_mouse ? "mouse" : "tablet", status);
  return status;
}

Status EFIAPI Stop(DriverBindingProtocol* self, uefi::Handle controller, size_t, uefi::Handle*) {
  if (const auto pointer = Identify(controller)) {
    Discard(pointer->usb->AsyncInterruptTransfer(pointer->usb, pointer->endpoint.endpoint_address, false, 0, 0, nullptr,
                                                 nullptr));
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
