#include "boot/options/sata_ports.h"

#include <algorithm>
#include <array>

#include "boot/hooks/platform_probes.h"
#include "boot/options/devices.h"
#include "platform/base/hardware.h"
#include "platform/uefi/disk_info.h"
#include "platform/uefi/pci_io.h"

namespace boot {
namespace {

using PortMap = std::array<uint8_t, 8>;
constexpr PortMap kIdeModePorts{0, 1, 2, 3, 4, 5, 7, 0};
constexpr PortMap kChipsetPorts{0, 1, 4, 5, 2, 3, 6, 7};
constexpr PortMap kProcessorPorts{4, 5, 4, 5, 4, 5, 0, 0};

constexpr uint32_t kChipsetControllers[] = {0x43B5'1022, 0x43B6'1022, 0x43B7'1022, 0x43B8'1022, 0x43C8'1022};
constexpr uint16_t kProcessorControllers[] = {0x7901, 0x7904};
constexpr uint8_t kOnDieDevice = 0x11;

// The emulated machine's controller, whose six ports are the six connectors.
constexpr uint32_t kQ35Controller = 0x2922'8086;

// One port of the processor's controller goes to the M.2 slot when two straps say that a SATA drive sits there.
struct M2Wiring {
  uint32_t port;
  uint64_t strap;  // 0 for none.
};
constexpr uint64_t kSlotStrap = 0xFED8'16D2;
constexpr uint64_t kOnDieStrap = 0xFED8'1676;
constexpr uint64_t kEarlierProcessorStrap = 0xFED8'161A;
constexpr uint64_t kLaterProcessorStrap = 0xFED8'173E;

uint16_t LookUp(const PortMap& map, uint64_t index) { return index < map.size() ? map[index] : kUnknownPort; }

bool IsAt(uefi::PciNode controller, uint8_t device, uint8_t function) {
  return controller.device == device && controller.function == function;
}

M2Wiring FindM2Wiring(uefi::PciNode controller) {
  if (IsAt(controller, kOnDieDevice, 0)) return {1, kOnDieStrap};
  if (IsAt(controller, 0, 2)) return {3, kEarlierProcessorStrap};
  switch (GetCpuGeneration()) {
    case 3:
    case 4:
      return {1, kEarlierProcessorStrap};
    case 5:
      return {5, kLaterProcessorStrap};
    default:
      return {1, 0};
  }
}

bool IsStrapLow(uint64_t address) {
  constexpr uint8_t kStrapBits = 0x81;
  return address == 0 || (GetHardware().ReadRegister8(address) & kStrapBits) == 0;
}

// The vendor in the low half, the device in the high one; 0 when it cannot be read.
uint32_t ReadControllerId(const DevicePath& disk) {
  uint32_t id = 0;
  if (const auto controller = LocateDevice<uefi::PciIoProtocol>(disk)) {
    Discard(controller->protocol->pci.Read(controller->protocol, uefi::PciWidth::kUint32, 0, 1, &id));
  }
  return id;
}

uint16_t AhciPortNumber(uefi::PciNode controller, uint32_t id, uint32_t port) {
  if (id == kQ35Controller) return port < kM2Port ? static_cast<uint16_t>(port) : kUnknownPort;
  if (IsAt(controller, 0, 1) && std::ranges::count(kChipsetControllers, id) > 0) return LookUp(kChipsetPorts, port);

  const bool in_processor =
      IsAt(controller, kOnDieDevice, 0) ||
      ((IsAt(controller, 0, 0) || IsAt(controller, 0, 2)) && std::ranges::count(kProcessorControllers, id >> 16) > 0);
  if (!in_processor) return kUnknownPort;
  const M2Wiring m2 = FindM2Wiring(controller);
  return port == m2.port && IsStrapLow(m2.strap) && IsStrapLow(kSlotStrap) ? kM2Port : LookUp(kProcessorPorts, port);
}

}  // namespace

uint16_t GetSataPortNumber(uefi::Handle disk) {
  const DevicePath path = DevicePath::OfHandle(disk).value_or({});
  std::optional<uefi::PciNode> controller;
  std::optional<uefi::NodeKind> connection;
  for (const DevicePathNode& node : path.nodes()) {
    if (const auto pci = node.As<uefi::PciNode>()) controller = pci;
    if (node.type() == uefi::NodeType::kMessaging) connection = node.kind();
  }

  auto* info = uefi::HandleProtocol<uefi::DiskInfoProtocol>(disk);
  uint32_t channel = 0, device = 0;
  if (!controller || connection == uefi::NodeKind::kNvme || !info || IsError(info->WhichIde(info, &channel, &device))) {
    return kUnknownPort;
  }
  if (connection != uefi::NodeKind::kAtapi) return AhciPortNumber(*controller, ReadControllerId(path), channel);

  constexpr uint8_t kSecondIdeFunction = 5;
  const uint64_t first_port = controller->function == kSecondIdeFunction ? 4 : 0;
  return LookUp(kIdeModePorts, first_port + channel + uint64_t{2} * device);
}

}  // namespace boot
