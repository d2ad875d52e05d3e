#include "board/bds/devices.h"

#include "platform/base/log.h"
#include "platform/uefi/deferred_image_load.h"
#include "platform/uefi/device_path.h"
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
constexpr uint8_t kIsaBridge = 1;  // The subclass of an ISA or LPC bridge.

// From configuration space, where the subclass comes just before the class.
struct [[gnu::packed]] PciClassCode {
  uint8_t subclass;
  PciClass base;
};
constexpr uint32_t kPciClassCodeOffset = 0x0A;

// Matches every keyboard, also one that is plugged in later.
constexpr uefi::UsbClassNode kAnyUsbKeyboard = {
    .vendor_id = 0xFFFF, .product_id = 0xFFFF, .device_class = 3, .device_subclass = 1, .device_protocol = 1};

// The keyboard controller behind the LPC bridge, as the platform's super I/O driver names it.
constexpr uefi::AcpiNode kPs2Keyboard = {.hid = uefi::PnpId(0x0303), .uid = 0};

// More than the option ROMs of any machine hold, so that a protocol that never says "no more" cannot hold up the boot.
constexpr size_t kMostDeferredImages = 256;

constexpr size_t kTextColumns = 100;
constexpr size_t kTextRows = 31;

// Fails for a handle that no driver wants, which is no fault.
void Connect(uefi::Handle handle, bool with_children) {
  Discard(uefi::Boot().ConnectController(handle, nullptr, nullptr, with_children));
}

PciClassCode ClassCodeOf(uefi::Handle device) {
  auto* pci = uefi::HandleProtocol<uefi::PciIoProtocol>(device);
  PciClassCode found{};
  Discard(pci->pci.Read(pci, uefi::PciWidth::kUint8, kPciClassCodeOffset, sizeof(found), &found));
  return found;
}

PciClass ClassOf(uefi::Handle device) { return ClassCodeOf(device).base; }

// Connects the devices along `path` one after the other, each making the next appear, as far as drivers can.
void ConnectPath(const DevicePath& path) {
  uefi::Handle reached = nullptr;
  // A round that reaches no further device ends the walk, so there are at most as many rounds as nodes.
  for (size_t round = 0; round <= path.nodes().size(); ++round) {
    const uefi::DevicePathProtocol* rest = path.raw();
    uefi::Handle device = nullptr;
    if (IsError(uefi::Boot().LocateDevicePath(&uefi::DevicePathProtocol::kGuid, &rest, &device)) || device == reached) {
      return;
    }
    reached = device;
    const bool is_last = DevicePathSize(rest) == sizeof(uefi::DevicePathProtocol);
    Discard(uefi::Boot().ConnectController(device, nullptr, is_last ? nullptr : rest, false));
    if (is_last) return;
  }
}

// The platform's super I/O driver takes the ISA bridge only while the bridge decodes, which nothing else switches on.
void EnableDecoding(uefi::Handle bridge) {
  auto* pci = uefi::HandleProtocol<uefi::PciIoProtocol>(bridge);
  uint64_t supported = 0;
  if (IsError(pci->Attributes(pci, uefi::PciAttributeOperation::kSupported, 0, &supported))) return;
  constexpr uint64_t kDecoding =
      uefi::PciIoProtocol::kIoSpace | uefi::PciIoProtocol::kMemorySpace | uefi::PciIoProtocol::kBusMaster;
  Discard(pci->Attributes(pci, uefi::PciAttributeOperation::kEnable, supported & kDecoding, nullptr));
}

// The platform's PS/2 keyboard driver takes the controller only once its path is connected.
std::optional<DevicePath> FindPs2Keyboard() {
  for (uefi::Handle device : uefi::LocateHandles<uefi::PciIoProtocol>()) {
    const PciClassCode code = ClassCodeOf(device);
    if (code.base != PciClass::kBridge || code.subclass != kIsaBridge) continue;
    if (auto path = DevicePath::OfHandle(device)) {
      EnableDecoding(device);
      return std::move(path->Append(kPs2Keyboard));
    }
  }
  return std::nullopt;
}

// Until the end of DXE the platform keeps back every driver that does not come from its own flash, such as those in
// the option ROMs of plug-in cards. They must run before the cards are connected, or nothing drives those cards. A boot
// program among them is left for whoever boots it.
void StartDeferredImages() {
  for (uefi::Handle holder : uefi::LocateHandles<uefi::DeferredImageLoadProtocol>()) {
    auto* deferred = uefi::HandleProtocol<uefi::DeferredImageLoadProtocol>(holder);
    for (size_t index = 0; deferred != nullptr && index < kMostDeferredImages; ++index) {
      uefi::DevicePathProtocol* path = nullptr;
      void* image = nullptr;
      size_t size = 0;
      bool boot_option = false;
      if (IsError(deferred->GetImageInfo(deferred, index, &path, &image, &size, &boot_option))) break;
      if (boot_option) continue;
      uefi::Handle driver = nullptr;
      Status status =
          uefi::Boot().LoadImage(false, uefi::ImageHandle(), path, size != 0 ? image : nullptr, size, &driver);
      // An image that the platform's security policy refuses is loaded all the same, and must be unloaded.
      if (status == Status::kSecurityViolation && driver != nullptr) Discard(uefi::Boot().UnloadImage(driver));
      if (IsOk(status)) status = uefi::Boot().StartImage(driver, nullptr, nullptr);
      Log("Board: driver %d held back until the end of DXE: %r", index, status);
    }
  }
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
  // The USB keyboards come up by themselves when the bus is connected; the PS/2 one is connected here, once the console
  // drivers know from the variable that it is theirs.
  DevicePath keyboards = DevicePath().Append(kAnyUsbKeyboard);
  const auto ps2_keyboard = FindPs2Keyboard();
  if (ps2_keyboard) keyboards.Append(uefi::NodeKind::kEndOfInstance, {}).Append(*ps2_keyboard);
  NameConsole(u"ConIn", keyboards);
  if (ps2_keyboard) ConnectPath(*ps2_keyboard);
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
  StartDeferredImages();

  NameConsoles();
  const bool network_is_on = IsNetworkStackOn();
  for (uefi::Handle device : uefi::LocateHandles<uefi::PciIoProtocol>()) {
    const PciClass kind = ClassOf(device);
    // Behind the ISA bridge are legacy ports, of which this board uses only the keyboard, connected above.
    if (kind != PciClass::kBridge && (kind != PciClass::kNetwork || network_is_on)) Connect(device, true);
  }
  ChooseTextMode();
}

}  // namespace board
