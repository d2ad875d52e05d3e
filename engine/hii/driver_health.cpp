#include "engine/hii/driver_health.h"

#include <algorithm>
#include <vector>

#include "engine/boot_manager.h"
#include "engine/database/database.h"
#include "engine/hii/strings.h"
#include "engine/variables/cache.h"
#include "platform/base/format.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/component_name.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/post_screen_service.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/variable.h"
#include "strings/engine.h"

namespace engine {
namespace {

using uefi::ComponentName2Protocol;
using uefi::DriverHealthProtocol;
using uefi::HealthStatus;
using uefi::MessageBoxType;

constexpr TextView kCountName = u"DrvHealthCtrlCnt";
constexpr Guid kCountGuid = "58279C2D-FB19-466E-B42E-CD437016DC25"_guid;
constexpr size_t kMostMessages = 15;
constexpr uint8_t kFirstButton = 0;

// By state, as UEFI numbers them.
constexpr uefi::StringId kDriverHealthStateNames[] = {
    str::kHealthy,      str::kRepairRequired,    str::kConfigurationRequired,
    str::kHealthFailed, str::kReconnectRequired, str::kRebootRequired};

struct HealthNode {
  uefi::Handle controller = nullptr;
  uefi::Handle child = nullptr;  // Null for the controller itself.
  HealthStatus state = HealthStatus::kHealthy;
};

// The driver may be unloaded while its list is on show, so only its handle is kept. The list lasts as long as the count
// that it wrote to its variable, which outlives a run of setup.
struct Selection {
  uefi::Handle driver = nullptr;
  std::vector<HealthNode> nodes;
};

Selection& Selected() { return StateOf<Lifetime::kBoot, Selection>(); }

uefi::Handle FindDriver(size_t index) {
  const std::vector<uefi::Handle> drivers = uefi::LocateHandles<DriverHealthProtocol>();
  return index < drivers.size() ? drivers[index] : nullptr;
}

// Asks `driver` for the state of `node` and notes it there. A state that UEFI does not define counts as a failure.
Status UpdateState(uefi::Handle driver, HealthNode& node, uefi::HealthMessage** messages = nullptr,
                   HiiHandle* form = nullptr) {
  auto* health = uefi::HandleProtocol<DriverHealthProtocol>(driver);
  if (health == nullptr) return Status::kNotFound;
  HealthStatus state = HealthStatus::kFailed;
  TRY(health->GetHealthStatus(health, node.controller, node.child, &state, messages, form));
  node.state = state <= HealthStatus::kRebootRequired ? state : HealthStatus::kFailed;
  return Status::kSuccess;
}

Status Repair(const HealthNode& node) {
  auto* health = uefi::HandleProtocol<DriverHealthProtocol>(Selected().driver);
  return health != nullptr ? health->Repair(health, node.controller, node.child, nullptr) : Status::kNotFound;
}

// Component Name takes one language, not the list that it offers.
std::string FirstLanguage(const ComponentName2Protocol& names) {
  const std::string_view languages = names.supported_languages != nullptr ? names.supported_languages : "";
  return std::string(languages.substr(0, languages.find(';')));
}

Text DriverName(uefi::Handle driver) {
  auto* names = uefi::HandleProtocol<ComponentName2Protocol>(driver);
  const char16_t* name = nullptr;
  if (names != nullptr && IsOk(names->GetDriverName(names, FirstLanguage(*names).c_str(), &name))) {
    return Text(TextOrEmpty(name));
  }
  if (const Result<DevicePath> path = DevicePath::OfHandle(driver)) {
    return AttachedBootManager().DescribeDevicePath(*path);
  }
  return Format(EngineString(str::kDriverAtHandle), reinterpret_cast<uintptr_t>(driver));
}

Text ControllerName(const HealthNode& node) {
  auto* names = uefi::HandleProtocol<ComponentName2Protocol>(Selected().driver);
  const char16_t* name = nullptr;
  if (names != nullptr &&
      IsOk(names->GetControllerName(names, node.controller, node.child, FirstLanguage(*names).c_str(), &name))) {
    return Text(TextOrEmpty(name));
  }
  return Format(EngineString(str::kControllerChild), reinterpret_cast<uintptr_t>(node.controller),
                reinterpret_cast<uintptr_t>(node.child));
}

Text WithState(const Text& name, HealthStatus state) {
  return Format(u"%s     %s", name, EngineString(kDriverHealthStateNames[static_cast<size_t>(state)]));
}

// True when the user pressed the box's first button.
bool ShowBox(const Text& text, MessageBoxType type) {
  auto* screen = uefi::LocateProtocol<uefi::PostScreenService>();
  uint8_t button = kFirstButton;
  return screen != nullptr &&
         IsOk(screen->PostMessageBox(EngineString(str::kDriverHealth).c_str(), text.c_str(), type, &button)) &&
         button == kFirstButton;
}

bool Confirm(StringId question) { return ShowBox(EngineString(question), MessageBoxType::kOkCancel); }

void LeadToForm(ControlRecord& control, HiiHandle form) {
  const auto page = std::ranges::find(PageList(), form, [](const Ref<PageRecord>& page) { return page->hii_handle; });
  if (page == PageList().end()) return;
  control.destination = (*page)->id;
  (*page)->not_a_tab = false;
  (*page)->parent = control.page;
}

// Shows what the driver has to say now, and follows it to its form when it wants to be configured.
void Report(ControlRecord& control, HealthNode& node) {
  uefi::PoolPtr<uefi::HealthMessage> messages;
  HiiHandle form = nullptr;
  const Status status = UpdateState(Selected().driver, node, uefi::Out(messages), &form);
  if (IsError(status)) return;
  const bool wants_form = node.state == HealthStatus::kConfigurationRequired && form != nullptr;
  ShowHealthMessages(messages.get());
  if (wants_form) LeadToForm(control, form);
}

void Reconnect(uefi::Handle controller) {
  Discard(uefi::Boot().DisconnectController(controller, nullptr, nullptr));
  Discard(uefi::Boot().ConnectController(controller, nullptr, nullptr, /*recursive=*/true));
}

void RepairAllAndReboot() {
  for (const HealthNode& node : Selected().nodes) {
    if (node.state == HealthStatus::kRepairRequired) Discard(Repair(node));
  }
  uefi::ResetSystem();
}

}  // namespace

std::optional<Text> GetDriverHealthDriverText(size_t driver) {
  const uefi::Handle handle = FindDriver(driver);
  HealthNode whole_driver;
  if (handle == nullptr || IsError(UpdateState(handle, whole_driver))) return std::nullopt;
  return WithState(DriverName(handle), whole_driver.state);
}

size_t BuildDriverHealthList(size_t driver) {
  Selected() = {.driver = FindDriver(driver)};
  if (Selected().driver == nullptr) return 0;

  const auto list = [](HealthNode node) {
    if (IsError(UpdateState(Selected().driver, node))) return false;
    Selected().nodes.push_back(node);
    return true;
  };
  const std::vector<uefi::Handle> handles = uefi::AllHandles();
  for (const uefi::Handle controller : handles) {
    if (!list({controller})) continue;
    for (const uefi::Handle child : handles) list({controller, child});
  }
  return Selected().nodes.size();
}

Status RefreshDriverHealthCount(size_t driver) {
  const uint64_t count = BuildDriverHealthList(driver);
  TRY(uefi::SetVariable(kCountName, kCountGuid, uefi::kVolatilePrivate, BytesOf(count)));
  // The page takes the count from the cache.
  for (const VariableRecord& variable : VariableList()) {
    if (variable.guid == kCountGuid && variable.name == kCountName) RefreshVariableCacheEntry(variable.index);
  }
  return Status::kSuccess;
}

std::optional<Text> GetDriverHealthItemText(size_t item) {
  if (item >= Selected().nodes.size()) return std::nullopt;
  HealthNode& node = Selected().nodes[item];
  if (IsError(UpdateState(Selected().driver, node))) return std::nullopt;
  return WithState(ControllerName(node), node.state);
}

void RepairDriverHealthItem(ControlRecord& control, size_t item) {
  if (item >= Selected().nodes.size() || uefi::LocateProtocol<uefi::PostScreenService>() == nullptr) return;
  HealthNode& node = Selected().nodes[item];
  switch (node.state) {
    case HealthStatus::kRepairRequired:
      if (IsOk(Repair(node))) Report(control, node);
      return;
    case HealthStatus::kHealthy:
    case HealthStatus::kConfigurationRequired:
    case HealthStatus::kFailed:
      return Report(control, node);
    case HealthStatus::kReconnectRequired:
      if (const uefi::Handle controller = node.controller; Confirm(str::kProceedWithReconnect)) Reconnect(controller);
      return;
    case HealthStatus::kRebootRequired:
      if (Confirm(str::kProceedWithReboot)) RepairAllAndReboot();
      return;
  }
}

void ShowHealthMessages(const uefi::HealthMessage* messages) {
  Text text;
  for (size_t i = 0; messages != nullptr && i < kMostMessages && messages[i].hii_handle != nullptr; ++i) {
    if (messages[i].text == kNoString) continue;
    if (const auto line = GetHiiString(messages[i].hii_handle, messages[i].text)) text += *line + u'\n';
  }
  if (!text.empty()) ShowBox(text, MessageBoxType::kOk);
}

}  // namespace engine
