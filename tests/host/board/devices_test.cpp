/*
 * Runs ConnectDevices on simulated firmware and checks the order of what it does, not only the end
 * state. PciFunction and HeldBackImages publish protocols whose answers come from their own
 * members, and each test builds them on the fixture's firmware before the call. Since the order
 * can't be read from the final state, hooks take the evidence while the call runs: the start of a
 * driver looks at which handles are connected by then, and the connection of a handle reads
 * "ConIn" as it stands at that moment.
 */
#include "board/bds/devices.h"

#include <array>

#include "platform/uefi/deferred_image_load.h"
#include "platform/uefi/pci_io.h"
#include "tests/host/support/printers.h"
#include "tests/sim/binding.h"
#include "tests/sim/device_paths.h"
#include "tests/sim/firmware.h"

namespace board {
namespace {

using sim::PathNode;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

constexpr uint8_t kMassStorage = 1;
constexpr uint8_t kBridge = 6;
constexpr uint8_t kIsaBridge = 1;
constexpr uint8_t kPciToPciBridge = 4;

// One function on the first root bridge, which answers for its class code.
class PciFunction {
 public:
  // Puts the function on a device handle with its own path. The handle database keeps the address
  // of pci_, so the object has to stay where it was built for as long as the firmware is in use.
  PciFunction(sim::Firmware& firmware, uint8_t device, uint8_t base_class, uint8_t subclass)
      : path(sim::PciPath(device, 0)) {
    // Configuration space holds the subclass at 0x0A and the base class one byte above it, so an
    // ISA bridge reads as 1, 6 from there. Everything else stays zero.
    config_[kClassCodeOffset] = subclass;
    config_[kClassCodeOffset + 1] = base_class;
    pci_.pci.Read = sim::kMethod<&PciFunction::ReadConfig>;
    pci_.Attributes = sim::kMethod<&PciFunction::Attributes>;
    handle = firmware.handles.Install(static_cast<uefi::PciIoProtocol*>(&pci_), firmware.handles.AddDevice(path));
  }

  const Bytes path;
  uefi::Handle handle = nullptr;
  uint64_t enabled = 0;  // Decoding that was switched on.

 private:
  static constexpr uint64_t kSupported =
      uefi::PciIoProtocol::kIoSpace | uefi::PciIoProtocol::kMemorySpace | uefi::PciIoProtocol::kBusMaster;

  // Enabling adds to what was on before, so `enabled` gathers the bits of several calls. A request
  // with even one bit outside kSupported is refused whole and changes nothing.
  Status Attributes(uefi::PciAttributeOperation operation, uint64_t attributes, uint64_t* result) {
    // A query without a place for the answer falls through both branches and is refused.
    if (operation == uefi::PciAttributeOperation::kSupported && result != nullptr) {
      *result = kSupported;
    } else if (operation == uefi::PciAttributeOperation::kEnable && (attributes & ~kSupported) == 0) {
      enabled |= attributes;
    } else {
      return Status::kUnsupported;
    }
    return Status::kSuccess;
  }

  static constexpr size_t kClassCodeOffset = 0x0A;

  Status ReadConfig(uefi::PciWidth width, uint32_t offset, size_t count, void* buffer) {
    // The offset is checked before it is subtracted, as the unsigned difference would wrap
    // otherwise. With 256 bytes, a read of 10 at 250 fails because only 6 are left.
    if (width != uefi::PciWidth::kUint8 || offset > config_.size() || count > config_.size() - offset) {
      return Status::kUnsupported;
    }
    std::memcpy(buffer, &config_[offset], count);
    return Status::kSuccess;
  }

  std::array<uint8_t, 256> config_{};
  sim::Interface<uefi::PciIoProtocol> pci_{this};
};

// What the platform's security handler keeps back until the end of DXE.
class HeldBackImages {
 public:
  struct Image {
    Bytes path;
    Bytes bytes;  // Empty when the handler no longer keeps them.
    bool boot_option = false;
  };

  HeldBackImages(sim::Firmware& firmware, std::vector<Image> images) : images_(std::move(images)) {
    protocol_.GetImageInfo = sim::kMethod<&HeldBackImages::GetImageInfo>;
    firmware.handles.Install(static_cast<uefi::DeferredImageLoadProtocol*>(&protocol_));
  }

 private:
  // Hands out pointers into images_, which stays the owner. They remain valid because the vector
  // doesn't change after construction.
  Status GetImageInfo(size_t index, uefi::DevicePathProtocol** path, void** image, size_t* size, bool* boot_option) {
    // This is how a caller that counts up from 0 learns that there are no more images.
    if (index >= images_.size()) return Status::kNotFound;
    Image& held = images_[index];
    *path = sim::AsProtocol(held.path);
    *image = held.bytes.empty() ? nullptr : held.bytes.data();
    *size = held.bytes.size();
    *boot_option = held.boot_option;
    return Status::kSuccess;
  }

  std::vector<Image> images_;
  sim::Interface<uefi::DeferredImageLoadProtocol> protocol_{this};
};

// Gives each image of a card a path of its own, told apart by where it starts. The end is
// inclusive: a start of 0x1000 gives the range 0x1000 to 0x10FFF.
Bytes OptionRomImage(const Bytes& card, uint64_t start) {
  constexpr uint8_t kMedia = 4;
  constexpr uint8_t kRelativeOffset = 8;
  const uint64_t range[] = {0, start, start + 0xFFFF};
  return sim::Extend(card, PathNode(kMedia, kRelativeOffset, sim::ValueBytes(range)));
}

class DevicesTest : public testing::Test {
 protected:
  Bytes ConIn() const { return firmware_.variables.Get(u"ConIn", uefi::kGlobalVariableGuid).value_or(Bytes()); }

  sim::Firmware firmware_;
};

TEST_F(DevicesTest, TheDriversOfOptionRomsStartAfterTheEndOfDxeAndBeforeTheCardsAreConnected) {
  PciFunction card(firmware_, 3, kMassStorage, 0);
  bool dxe_ended = false;
  firmware_.events.OnGroup(uefi::kEventGroupEndOfDxe, [&] { dxe_ended = true; });
  // Runs inside each driver's start, the one moment at which both halves of the order can be seen.
  const auto check_start = [&](uefi::Handle) {
    EXPECT_TRUE(dxe_ended);
    EXPECT_THAT(firmware_.handles.connected, Not(Contains(card.handle)));
    return Status::kSuccess;
  };
  const Bytes kept_path = OptionRomImage(card.path, 0x2000);
  // The handler holds this driver without its bytes, so it can only start if it is loaded again by
  // its path. The other name shows which copy ran.
  firmware_.images.Place(kept_path, firmware_.images.Program("driver loaded again", check_start));
  const HeldBackImages held(firmware_,
                            {
                                {OptionRomImage(card.path, 0), firmware_.images.Program("driver", check_start)},
                                {OptionRomImage(card.path, 0x1000), firmware_.images.Program("program"), true},
                                {kept_path, {}},
                            });

  ConnectDevices();
  // "program" is held as a boot option and must not be started along with the drivers.
  EXPECT_THAT(firmware_.images.StartedNames(), ElementsAre("driver", "driver loaded again"));
  EXPECT_EQ(firmware_.images.started[0].device_path, OptionRomImage(card.path, 0));
  EXPECT_THAT(firmware_.handles.connected, Contains(card.handle));
}

TEST_F(DevicesTest, ThePs2KeyboardOnTheLpcBridgeJoinsConInAndIsConnected) {
  PciFunction bridge(firmware_, 0x1F, kBridge, kIsaBridge);
  PciFunction other_bridge(firmware_, 0x1E, kBridge, kPciToPciBridge);
  constexpr uint64_t kPs2KeyboardId = 0x0303'41D0;  // PNP0303, instance 0
  // The ACPI node takes eight bytes, stored low byte first: 0x030341D0 as the hardware ID, then 0
  // as the instance.
  const Bytes keyboard_path = sim::Extend(bridge.path, PathNode(2, 1, sim::ValueBytes(kPs2KeyboardId)));
  // The platform's super I/O driver takes the bridge only while it decodes, and then makes the keyboard's handle; its
  // console driver takes the keyboard only when "ConIn" names it by then.
  uefi::Handle keyboard = nullptr;
  Bytes con_in_when_connected;
  // Plays both platform drivers. Testing for a null keyboard keeps a second connection of the
  // bridge from adding a second handle.
  firmware_.handles.on_connect = [&](uefi::Handle controller) {
    if (controller == bridge.handle && keyboard == nullptr) {
      constexpr uint64_t kDecoding = uefi::PciIoProtocol::kIoSpace | uefi::PciIoProtocol::kMemorySpace;
      // Both kinds of decoding have to be on. If one is missing the keyboard never gets a handle,
      // and the expectations below fail.
      if ((bridge.enabled & kDecoding) != kDecoding) return Status::kNotFound;
      keyboard = firmware_.handles.AddDevice(keyboard_path);
    }
    if (controller == keyboard) con_in_when_connected = ConIn();
    return Status::kSuccess;
  };

  ConnectDevices();
  // A USB class node: 0xFFFF twice matches any vendor and product, and 3, 1, 1 is the HID class,
  // boot subclass, keyboard protocol.
  const Bytes any_usb_keyboard = PathNode(3, 15, sim::MakeBytes({0xFF, 0xFF, 0xFF, 0xFF, 3, 1, 1}));
  // The node 0x7F, 1 ends one instance of the path and lets another follow, so "ConIn" names two
  // devices at once.
  const Bytes both = sim::MakePath({any_usb_keyboard, PathNode(0x7F, 1), sim::NodesOf(keyboard_path.data())});
  EXPECT_EQ(ConIn(), both);
  EXPECT_EQ(con_in_when_connected, both);
  EXPECT_THAT(firmware_.handles.connected, Contains(keyboard));
  EXPECT_THAT(firmware_.handles.connected, Not(Contains(other_bridge.handle)));
}

}  // namespace
}  // namespace board
