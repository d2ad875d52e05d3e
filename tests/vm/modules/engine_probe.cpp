// Once the devices are connected, logs who offers the setup driver's protocols; then runs its own copy of the engine
// over the forms of the real platform, and logs what that makes of them.
#include "engine/database/build.h"
#include "engine/database/database.h"
#include "engine/database/setup_data_format.h"
#include "engine/hii/strings.h"
#include "engine/variables/cache.h"
#include "forms/board.h"
#include "platform/base/global.h"
#include "platform/base/log.h"
#include "platform/uefi/console_control.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/event.h"
#include "platform/uefi/firmware_file.h"
#include "platform/uefi/form_browser.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/post_screen_service.h"
#include "platform/uefi/protocols.h"

namespace probe {
namespace {

constexpr Guid kSetupDriverFile = "3F8B12C7-E5D0-4A69-8B74-91A6C20D5E3B"_guid;
constexpr engine::PageId kBoardRootPage = 1;

Result<engine::SetupDataBlob> ReadSetupData() {
  for (const uefi::Handle handle : uefi::LocateHandles<uefi::FirmwareVolume2Protocol>()) {
    auto* volume = uefi::HandleProtocol<uefi::FirmwareVolume2Protocol>(handle);
    if (const auto section = uefi::ReadSection(*volume, kSetupDriverFile, uefi::SectionType::kFreeformSubtypeGuid)) {
      return engine::ParseSetupDataBlob(std::span(*section).subspan(sizeof(Guid)));
    }
  }
  return Status::kNotFound;
}

size_t CountControls(uefi::HiiHandle form_set) {
  return std::ranges::count(engine::LiveControls(), form_set, [](const auto& control) { return control->hii_handle; });
}

// The name of the firmware file whose code is at `address`.
Guid FileOf(uintptr_t address) {
  for (const uefi::Handle handle : uefi::LocateHandles<uefi::LoadedImageProtocol>()) {
    const auto* image = uefi::HandleProtocol<uefi::LoadedImageProtocol>(handle);
    if (address - reinterpret_cast<uintptr_t>(image->image_base) >= image->image_size) continue;
    if (const auto file = DevicePath::FromRaw(image->file_path).Find<uefi::FirmwareFileNode>()) return file->guid;
  }
  return {};
}

void LogProtocols() {
  for (const uefi::Handle handle : uefi::LocateHandles<uefi::FormBrowser2Protocol>()) {
    const auto send_form = uefi::HandleProtocol<uefi::FormBrowser2Protocol>(handle)->SendForm;
    Log("Probe: a form browser of file %g", FileOf(reinterpret_cast<uintptr_t>(send_form)));
  }
  if (uefi::IsProtocolInstalled(uefi::PostScreenService::kGuid)) Log("Probe: a POST screen service");
}

Status LogDatabase() {
  engine::InstallSetupData(TRY(ReadSetupData()));
  TRY(engine::ReloadSetupData());
  for (const auto& page : engine::DriverPages()) {
    Log("Probe: listed '%s' with %d controls under form %d",
        engine::GetHiiString(page->hii_handle, page->title).value_or(u""), CountControls(page->hii_handle),
        engine::GetPageRecord(page->parent)->form_id);
  }
  Log("Probe: page count %d", TRY(ReadAt<uint16_t>(TRY(board_forms::kDynamicPageCount.Read()), 0)));

  // This one reaches its variable through the platform's routing and the board's Config Access.
  const engine::VariableIndex routed = engine::FindQuestion(kBoardRootPage, board_forms::kOsType.question)->variable;
  TRY(engine::SetVariableByIndex(routed, BytesOf(uint16_t{1})));
  Log("Probe: routed %d", TRY(engine::GetVariableValue<uint8_t>(routed)));
  return Status::kSuccess;
}

void EFIAPI OnConsoleControl(uefi::EventHandle, void*) {
  if (!uefi::IsProtocolInstalled(uefi::ConsoleControlProtocol::kGuid)) return;
  LogProtocols();
  const Status status = LogDatabase();
  engine::FreeSetupDatabase();
  Log("Probe: done, %r", status);
}

constinit Global<uefi::Event> devices_connected;

}  // namespace

Status StartEngineProbe() {
  *devices_connected = TRY(uefi::Event::OnProtocol(uefi::ConsoleControlProtocol::kGuid, OnConsoleControl));
  return Status::kSuccess;
}

}  // namespace probe
