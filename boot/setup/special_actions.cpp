#include "boot/setup/special_actions.h"

#include <optional>

#include "boot/options/launch.h"
#include "boot/passwords/drive_settings.h"
#include "boot/setup/choices.h"
#include "boot/state.h"
#include "engine/database/special_controls.h"
#include "engine/hii/callbacks.h"
#include "engine/hii/driver_health.h"
#include "engine/setup_flags.h"

namespace boot {
namespace {

using engine::SpecialKind;

// The launch's status; nothing when none was tried.
template <typename Launch>
std::optional<Status> BootFromSetup(SpecialControlHost& host, Launch launch) {
  if (engine::Flags().reset_requested) {
    host.AskToSaveAndReset();
    return std::nullopt;
  }
  if (State().booting_barred) return std::nullopt;
  host.BeforeBoot();
  const Status status = launch();
  host.AfterBoot();
  return status;
}

void ActByKind(const engine::SpecialVariableRecord& record, uint16_t key, engine::ControlRecord& control,
               SpecialControlHost& host) {
  switch (record.kind) {
    case SpecialKind::kBootOptions:
      Discard(BootFromSetup(host, [key] { return BootPopupEntry(key, EntryOrder::kBootOrder); }));
      return;
    case SpecialKind::kActionTable:
      if (key <= UINT8_MAX) host.RunSetupAction(static_cast<SetupAction>(key));
      return;
    case SpecialKind::kFormCallback:
      // The driver finds the GUID of its variable at this address.
      return Discard(
          engine::CallFormCallbackChanged(control.hii_handle, key, reinterpret_cast<uintptr_t>(&record.guid)));
    case SpecialKind::kLegacyGroups:
      SelectLegacyGroup(key);
      return PublishLegacyGroupSize();
    case SpecialKind::kDrives:
      return SelectDrive(key);
    case SpecialKind::kHealthDrivers:
      return Discard(engine::RefreshDriverHealthCount(key));
    case SpecialKind::kHealthItems:
      return engine::RepairDriverHealthItem(control, key);
    default:
      return;
  }
}

}  // namespace

bool RunSpecialControl(engine::ControlRecord& control, SpecialControlHost& host) {
  const auto condition = engine::FindConditionQuestion(control);
  if (!condition) return false;
  const engine::SpecialVariableRecord& record = *condition->record;
  // A row of the legacy device page has the kind of the link that leads there, but its key is a position in the group.
  if (record.acts_by_kind && control.type != engine::ControlType::kOneOf) {
    ActByKind(record, condition->value, control, host);
  }
  std::optional<Status> booted;
  if (record.boots_firmware_file) booted = BootFromSetup(host, [&] { return BootFvFile(record.guid); });
  // The paths stand in for a firmware file that would not start, but not for one that was not tried.
  if (record.boots_paths && (booted ? IsError(*booted) : !record.boots_firmware_file)) {
    booted = BootFromSetup(host, [&] { return BootFilePathList(record.paths); });
  }
  if (booted && IsError(*booted)) host.BootFailed();
  return true;
}

}  // namespace boot
