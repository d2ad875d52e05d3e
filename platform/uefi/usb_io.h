// One interface of a USB device: its descriptors and its transfers.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

enum class UsbDirection : uint32_t { kIn, kOut, kNoData };

struct UsbDeviceRequest {
  uint8_t request_type;
  uint8_t request;
  uint16_t value;
  uint16_t index;
  uint16_t length;
};
static_assert(sizeof(UsbDeviceRequest) == 8);

struct UsbDeviceDescriptor {
  uint8_t length;
  uint8_t descriptor_type;
  uint16_t usb_version;
  uint8_t device_class;
  uint8_t device_subclass;
  uint8_t device_protocol;
  uint8_t max_packet_size;
  uint16_t vendor_id;
  uint16_t product_id;
  uint16_t device_version;
  uint8_t manufacturer_string;
  uint8_t product_string;
  uint8_t serial_number_string;
  uint8_t configuration_count;
};
static_assert(sizeof(UsbDeviceDescriptor) == 18);

struct [[gnu::packed]] UsbConfigDescriptor {
  uint8_t length;
  uint8_t descriptor_type;
  uint16_t total_length;
  uint8_t interface_count;
  uint8_t configuration_value;
  uint8_t configuration_string;
  uint8_t attributes;
  uint8_t max_power;
};
static_assert(sizeof(UsbConfigDescriptor) == 9);

struct UsbInterfaceDescriptor {
  uint8_t length;
  uint8_t descriptor_type;
  uint8_t interface_number;
  uint8_t alternate_setting;
  uint8_t endpoint_count;
  uint8_t interface_class;
  uint8_t interface_subclass;
  uint8_t interface_protocol;
  uint8_t interface_string;
};
static_assert(sizeof(UsbInterfaceDescriptor) == 9);

struct [[gnu::packed]] UsbEndpointDescriptor {
  uint8_t length;
  uint8_t descriptor_type;
  uint8_t endpoint_address;
  uint8_t attributes;
  uint16_t max_packet_size;
  uint8_t interval;
};
static_assert(sizeof(UsbEndpointDescriptor) == 7);

// `result` is zero when the transfer had no error.
using UsbTransferCallback = Status(EFIAPI*)(void* data, size_t size, void* context, uint32_t result);

// Timeouts and intervals are in milliseconds.
struct UsbIoProtocol {
  static constexpr Guid kGuid = "2B2F68D6-0CD2-44CF-8E8B-BBA20B1B5B75"_guid;

  Status(EFIAPI* ControlTransfer)(UsbIoProtocol* self, UsbDeviceRequest* request, UsbDirection direction,
                                  uint32_t timeout, void* data, size_t size, uint32_t* result);
  Status(EFIAPI* BulkTransfer)(UsbIoProtocol* self, uint8_t endpoint, void* data, size_t* size, size_t timeout,
                               uint32_t* result);
  Status(EFIAPI* AsyncInterruptTransfer)(UsbIoProtocol* self, uint8_t endpoint, bool start, size_t interval,
                                         size_t size, UsbTransferCallback callback, void* context);
  Status(EFIAPI* SyncInterruptTransfer)(UsbIoProtocol* self, uint8_t endpoint, void* data, size_t* size, size_t timeout,
                                        uint32_t* result);
  Status(EFIAPI* IsochronousTransfer)(UsbIoProtocol* self, uint8_t endpoint, void* data, size_t size, uint32_t* result);
  Status(EFIAPI* AsyncIsochronousTransfer)(UsbIoProtocol* self, uint8_t endpoint, void* data, size_t size,
                                           UsbTransferCallback callback, void* context);
  Status(EFIAPI* GetDeviceDescriptor)(UsbIoProtocol* self, UsbDeviceDescriptor* descriptor);
  Status(EFIAPI* GetConfigDescriptor)(UsbIoProtocol* self, UsbConfigDescriptor* descriptor);
  Status(EFIAPI* GetInterfaceDescriptor)(UsbIoProtocol* self, UsbInterfaceDescriptor* descriptor);
  Status(EFIAPI* GetEndpointDescriptor)(UsbIoProtocol* self, uint8_t index, UsbEndpointDescriptor* descriptor);
  // `*text` is pool memory, which the caller frees; `*languages` stays the driver's.
  Status(EFIAPI* GetStringDescriptor)(UsbIoProtocol* self, uint16_t language, uint8_t index, char16_t** text);
  Status(EFIAPI* GetSupportedLanguages)(UsbIoProtocol* self, uint16_t** languages, uint16_t* size);
  Status(EFIAPI* PortReset)(UsbIoProtocol* self);
};
static_assert(sizeof(UsbIoProtocol) == 104);

}  // namespace uefi
