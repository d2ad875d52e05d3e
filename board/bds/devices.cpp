#include "board/bds/devices.h"

#include "platform/base/device_path.h"
#include "platform/uefi/event.h"
#include "platform/uefi/graphics_output.h"
#include "platform/uefi/pci_io.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/simple_text_output.h"
#include "platform/uefi/variable.h"

namespace board {
namespace {

constexpr Guid kPciRootBridgeGuid = "2F707EBB-4A1A-11D4-9A38-0090273FC14D"_guid;
constexpr Guid kEventGroupRootBridgesConnected = "24A2D66F-EEDD-4086-9042-F26E4797EE69"_guid;
constexpr Guid kNetworkStackGuid = "D1405D16-7AFC-4695-BB12-41459D3695A2"_guid;

enum class PciClass : uint8_t { kNetwork = 2, kDisplay = 3, kBridge = 6 };
constexpr uint32_t kPciClassOffset = 0x0B;

// Matches every keyboard, also one that is plugged in later.
constexpr uefi::UsbClassNode kAnyUsbKeyboard = {
    .vendor_id = 0xFFFF, .product_id = 0xFFFF, .device_class = 3, .device_subclass = 1, .device_protocol = 1};

constexpr size_t kTextColumns = 100;
constexpr size_t kTextRows = 31;

// Fails for a handle that no driver wants, which is no fault.
void Connect(uefi::Handle handle, bool with_children) {
  Discard(uefi::Boot().ConnectController(handle, nullptr, nullptr, with_children));
}

PciClass ClassOf(uefi::Handle device) {
  auto* pci = uefi::HandleProtocol<uefi::PciIoProtocol>(device);
  PciClass found{};
  Discard(pci->pci.Read(pci, uefi::PciWidth::kUint8, kPciClassOffset, 1, &found));
  return found;
}

bool IsNetworkStackOn() {
  const auto settings = uefi::GetVariableAlloc(u"NetworkStackVar", kNetworkStackGuid);
  return settings && ReadAt<uint8_t>(*settings, 0).value_or(0) == 1;
}

// The platform's console drivers take only the devices that these variables name.
void NameConsole(TextView variable, const DevicePath& path) {
  Discard(uefi::SetVariable(variable, uefi::kGlobalVariableGuid, uefi::kPersistentPublic, path.bytes()));
}

void NameConsoles() {
  NameConsole(u"ConIn", DevicePath().Append(kAnyUsbKeyboard));
  for (uefi::Handle device : uefi::LocateHandles<uefi::PciIoProtocol>()) {
    if (ClassOf(device) == PciClass::kDisplay) Connect(device, false);
  }
  for (uefi::Handle screen : uefi::LocateHandles<uefi::GraphicsOutputProtocol>()) {
    if (const auto path = DevicePath::OfHandle(screen)) return NameConsole(u"ConOut", *path);
  }
}

void ChooseTextMode() {
  uefi::SimpleTextOutputProtocol* console = uefi::System().con_out;
  for (int32_t mode = 0; console != nullptr && mode < console->mode->max_mode; ++mode) {
    size_t columns = 0;
    size_t rows = 0;
    if (IsOk(console->QueryMode(console, mode, &columns, &rows)) && columns == kTextColumns && rows == kTextRows) {
      return Discard(console->SetMode(console, mode));
    }
  }
}

}  // namespace

void ConnectDevices() {
  for (uefi::Handle bridge : uefi::LocateHandles(kPciRootBridgeGuid)) Connect(bridge, false);
  Discard(uefi::SignalEventGroup(kEventGroupRootBridgesConnected));  // The platform now installs its ACPI tables.
  Discard(uefi::SignalEventGroup(uefi::kEventGroupEndOfDxe));

  NameConsoles();
  const bool network_is_on = IsNetworkStackOn();
  for (uefi::Handle device : uefi::LocateHandles<uefi::PciIoProtocol>()) {
    const PciClass kind = ClassOf(device);
    // Behind the ISA bridge are only legacy ports, which this board does not use.
    if (kind != PciClass::kBridge && (kind != PciClass::kNetwork || network_is_on)) Connect(device, true);
  }
  ChooseTextMode();
}

}  // namespace board
