// The flash utility on real firmware, in the setup driver's place: its page opens at once, as it does when setup is
// asked to open it.
#include "engine/hii/strings.h"
#include "platform/base/log.h"
#include "platform/uefi/firmware_release.h"
#include "platform/uefi/hii_database.h"
#include "tests/vm/modules/gui_probe.h"
#include "update/flash/flash_utility.h"

namespace probe {
namespace {

void ShowFlashUtility() {
  Log("Probe: release %a", uefi::RunningRelease().version);
  Discard(update::RunFlashUtility());
  gui::CApplication::Instance().RunMainLoop();
  Log("Probe: left");
}

}  // namespace

Status StartFlashProbe() {
  const auto* packages = uefi::HandleProtocol<uefi::PackageListHeader>(uefi::ImageHandle());
  auto* database = uefi::LocateProtocol<uefi::HiiDatabaseProtocol>();
  if (packages == nullptr || database == nullptr) return Status::kNotFound;
  TRY(database->NewPackageList(database, packages, nullptr, &engine::EngineHiiHandle()));
  return InstallScene<ShowFlashUtility>();
}

}  // namespace probe
