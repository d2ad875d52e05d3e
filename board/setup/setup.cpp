/*
 * Publishes the board's forms on a handle of their own and answers the form browser when a page
 * opens or a question changes. StartSetup prepares the variables and default stores first and
 * installs the protocols last. From then on control comes in through Callback, which refreshes
 * live texts, opens the profile page or carries one setting over to another. The installed
 * protocols and the forms' handle live in one global, for as long as the driver does.
 */
#include "board/setup/setup.h"

#include "board/setup/live_texts.h"
#include "board/setup/profile.h"
#include "board/setup/setup_files.h"
#include "board/setup/storage.h"
#include "forms/board.h"
#include "platform/base/format.h"
#include "platform/base/global.h"
#include "platform/base/log.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/driver_health.h"
#include "platform/uefi/form_browser.h"
#include "platform/uefi/hii_database.h"
#include "platform/uefi/protocols.h"

namespace board {
namespace {

using uefi::BrowserAction;

// The protocol database holds pointers to `path` and `config_access`, so both must stay where they
// are while installed. The two InstalledProtocol members are declared after them and are therefore
// destroyed first.
struct Driver {
  DevicePath path;  // Configuration strings find the driver by it.
  uefi::HiiConfigAccessProtocol config_access;
  uefi::InstalledProtocol installed_path;
  uefi::InstalledProtocol installed_config_access;
  uefi::HiiHandle forms = nullptr;
};
constinit Global<Driver> driver;

// Changes a one-byte setting in the running setup, as if the user had.
Status ChangeInBrowser(const Setting& setting, uint8_t value) {
  auto* browser = uefi::LocateProtocol<uefi::FormBrowser2Protocol>();
  if (browser == nullptr) return Status::kNotFound;
  Text change = Format(u"OFFSET=%04x&WIDTH=0001&VALUE=%02x", setting.offset, value);
  // The size is in bytes and includes the terminator. Offset 0x12 and value 1 give
  // "OFFSET=0012&WIDTH=0001&VALUE=01", 31 characters, so 64 bytes.
  size_t size = (change.size() + 1) * sizeof(char16_t);
  return browser->BrowserCallback(browser, &size, change.data(), /*retrieve=*/false, &setting.variable->guid,
                                  setting.variable->name);
}

Status PrepareForms() {
  ShowSystemInformation(driver->forms);
  // The variable holds two bytes, hence the cast: Write stores exactly the bytes of what it is
  // given.
  const auto health_drivers = static_cast<uint16_t>(uefi::LocateHandles<uefi::DriverHealthProtocol>().size());
  return board_forms::kDriverHealthCount.Write(BytesOf(health_drivers));
}

Status EFIAPI Callback(uefi::HiiConfigAccessProtocol*, BrowserAction action, uefi::QuestionId question, uint8_t,
                       void* value, uefi::BrowserActionRequest*) {
  if (action == BrowserAction::kFormOpen && question == board_forms::kSetupOpened) return PrepareForms();
  if (action == BrowserAction::kChanging && question == board_forms::kUserProfile) return OpenUserProfile();

  // The Monitor tab asks for fresh readings by reporting a change.
  const bool wants_reading = action == BrowserAction::kFormOpen || action == BrowserAction::kChanging;
  // ShowReading returns false for a question that is not a sensor row, and the call then falls
  // through to the cases below.
  if (wants_reading && ShowReading(driver->forms, question)) return Status::kSuccess;

  // Standby lighting follows the lighting choice. This waits for the change to be made, and reads
  // a single byte, so the question must be one byte wide.
  if (action == BrowserAction::kChanged && question == board_forms::kLighting.question && value != nullptr) {
    return ChangeInBrowser(board_forms::kStandbyLighting, *static_cast<const uint8_t*>(value));
  }
  return Status::kUnsupported;
}

Status PublishForms() {
  auto* database = uefi::LocateProtocol<uefi::HiiDatabaseProtocol>();
  if (database == nullptr) return Status::kNotFound;

  driver->path.Append(uefi::HardwareVendorNode{board_forms::kFormSetGuid});
  driver->config_access = {ExtractConfig, RouteConfig, Callback};
  driver->installed_path =
      TRY(uefi::InstalledProtocol::Install(const_cast<uefi::DevicePathProtocol*>(driver->path.raw())));
  // Config access goes on the same handle as the device path, and the package list is tied to that
  // handle too; this is how the browser gets from a form to Callback.
  const uefi::Handle handle = driver->installed_path.handle();
  driver->installed_config_access = TRY(uefi::InstalledProtocol::Install(&driver->config_access, handle));

  const auto* packages = reinterpret_cast<const uefi::PackageListHeader*>(FormPackages().data());
  return database->NewPackageList(database, packages, handle, &driver->forms);
}

}  // namespace

Status StartSetup() {
  // A failure here costs only the offered files; the board's forms are published all the same.
  if (const Status announced = AnnounceSetupFiles(); IsError(announced)) {
    Log("Board setup: setup's driver and files are not offered: %r", announced);
  }
  SeedVariables();
  PublishDefaultStores();
  PublishKeyPresence();

  const Status status = PublishForms();
  // PublishForms can fail halfway, with one or both protocols installed, and the reset drops what
  // it had set up.
  if (IsError(status)) driver.Reset();
  return status;
}

}  // namespace board
