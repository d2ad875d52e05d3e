#include "engine/uefi/controller_name.h"

#include "platform/uefi/component_name.h"
#include "platform/uefi/disk_io.h"
#include "platform/uefi/protocols.h"

namespace engine {
namespace {

bool Manages(const uefi::OpenProtocolInformationEntry& opener, uefi::Handle child) {
  if (child == nullptr) return (opener.attributes & uefi::kOpenByDriver) != 0;
  return (opener.attributes & uefi::kOpenByChildController) != 0 && opener.controller == child;
}

template <typename Protocol>
std::optional<Text> AskName(uefi::Handle driver, uefi::Handle controller, uefi::Handle child, const char* language) {
  auto* names = uefi::HandleProtocol<Protocol>(driver);
  const char16_t* name = nullptr;
  if (names == nullptr || IsError(names->GetControllerName(names, controller, child, language, &name))) {
    return std::nullopt;
  }
  return Text(TextOrEmpty(name));
}

std::optional<Text> AskDriver(uefi::Handle driver, uefi::Handle controller, uefi::Handle child) {
  for (const char* language : {"en-US", "en"}) {
    if (auto name = AskName<uefi::ComponentName2Protocol>(driver, controller, child, language)) return name;
  }
  return AskName<uefi::ComponentNameProtocol>(driver, controller, child, "eng");
}

}  // namespace

std::optional<Text> GetControllerNameByDriver(uefi::Handle controller, uefi::Handle child) {
  for (const Guid& protocol : uefi::ProtocolsPerHandle(controller)) {
    // Whoever opened Disk I/O is a partition or file-system driver, which knows nothing of the device.
    if (protocol == uefi::DiskIoProtocol::kGuid) continue;
    for (const auto& opener : uefi::OpenProtocolInformation(controller, protocol)) {
      if (!Manages(opener, child)) continue;
      if (auto name = AskDriver(opener.agent, controller, child)) return name;
    }
  }
  return std::nullopt;
}

}  // namespace engine
