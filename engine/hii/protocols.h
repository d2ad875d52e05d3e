// The HII protocols that the engine cannot work without, and the way from a package list to its driver.
#pragma once

#include "platform/base/result.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/hii_config_access.h"
#include "platform/uefi/hii_config_routing.h"
#include "platform/uefi/hii_database.h"
#include "platform/uefi/hii_font.h"
#include "platform/uefi/hii_string.h"

namespace engine {

struct HiiProtocols {
  uefi::HiiFontProtocol* font = nullptr;
  uefi::HiiDatabaseProtocol* database = nullptr;
  uefi::HiiStringProtocol* string = nullptr;
  uefi::HiiConfigRoutingProtocol* routing = nullptr;
};

Result<HiiProtocols> LocateHiiProtocols();

// The protocols of the driver that registered a package list.
Result<uefi::HiiConfigAccessProtocol*> GetConfigAccess(uefi::HiiHandle handle);
Result<DevicePath> GetHandleDevicePath(uefi::HiiHandle handle);

}  // namespace engine
