#include "engine/startup/drive_settings.h"

#include "platform/uefi/protocols.h"
#include "platform/uefi/sata_bus.h"

namespace engine {
namespace {

// Words of the IDENTIFY DEVICE data, and their bits.
constexpr size_t kSataFeaturesWord = 78;
constexpr uint16_t kPreservationSupported = 1 << 6;
constexpr size_t kSecurityStatusWord = 128;
constexpr uint16_t kSecurityEnabled = 1 << 1;
constexpr uint16_t kSecurityLocked = 1 << 2;

constexpr uint8_t kSetFeatures = 0xEF;
constexpr uint16_t kDisableSataFeature = 0x90;
constexpr uint16_t kSoftwareSettingsPreservation = 6;

uefi::SataDevice& DeviceOf(uefi::SataDeviceLink* link) {
  return *reinterpret_cast<uefi::SataDevice*>(reinterpret_cast<std::byte*>(link) - offsetof(uefi::SataDevice, link));
}

bool WouldStayUnlocked(const uefi::SataDevice& device) {
  return device.identify[uefi::kSataCapabilitiesWord] != uefi::kNoSataCapabilities &&
         (device.identify[kSataFeaturesWord] & kPreservationSupported) != 0 &&
         (device.identify[kSecurityStatusWord] & (kSecurityEnabled | kSecurityLocked)) == kSecurityEnabled;
}

}  // namespace

void DisableDriveSettingsPreservation() {
  for (const uefi::Handle handle : uefi::LocateHandles<uefi::SataBusProtocol>()) {
    auto* bus = uefi::HandleProtocol<uefi::SataBusProtocol>(handle);
    if (bus == nullptr) continue;
    for (auto* link = bus->first_device; link != nullptr; link = DeviceOf(link).link.next) {
      if (!WouldStayUnlocked(DeviceOf(link))) continue;
      uefi::AtaCommandBlock command = {
          .features = kDisableSataFeature, .sector_count = kSoftwareSettingsPreservation, .command = kSetFeatures};
      Discard(bus->ExecuteCommand(&DeviceOf(link), &command));
    }
  }
}

}  // namespace engine
