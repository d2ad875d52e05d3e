#include "boot/flow/flow_table.h"

#include <algorithm>

#include "boot/flow/flow_handlers.h"
#include "boot/options/devices.h"
#include "boot/options/launch.h"
#include "boot/post/post_screen.h"
#include "boot/post/text_popups.h"
#include "boot/text/text_screen.h"
#include "engine/database/database.h"
#include "engine/hii/strings.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/board_setup.h"
#include "platform/uefi/simple_text_output.h"
#include "platform/uefi/variable.h"

namespace boot {
namespace {

constexpr TextView kBootFlowName = u"BootFlow";
constexpr Guid kBootFlowGuid = "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"_guid;
constexpr Guid kTpmBootFlowGuid = "B6460A49-0AC1-484F-AE58-F16EB239DB3D"_guid;
constexpr Guid kRemovableMediaFailedEvent = "06449BC5-4494-4F8C-8773-1D2464C0E7EC"_guid;
constexpr Guid kShellFile = "C57AD6B7-0515-40A8-9D21-551652854E37"_guid;

constexpr BootFlowPage kMainTab{.form_class = 1, .form_id = uefi::board_setup::form::kStart};
// Other drivers bring these pages along with their flows.
constexpr BootFlowPage kHoldPage{.form_class = 0xF00C, .form_id = 1};
constexpr BootFlowPage kFirstBootPage{.form_class = 0x40, .form_id = 1};
constexpr BootFlowPage kRequestedPage{.form_class = 0x79, .form_id = 1};

// What the board's key checker chose for the key pressed at POST.
struct BoardKey {
  BootFlowHandler handler = nullptr;
};
BootFlowHandler& BoardKeyHandler() { return StateOf<Lifetime::kBoot, BoardKey>().handler; }

Status RunBoardKeyHandler(const BootFlowEntry& entry) {
  const BootFlowHandler handler = BoardKeyHandler();
  return handler ? handler(entry) : Status::kSuccess;
}

constexpr BootFlowEntry kBootFlowTable[] = {
    {.code = BootFlow::kFlashUtility, .page = kMainTab},
    {.code = BootFlow::kFlashUtilityAlias, .page = kMainTab},
    {.code = BootFlow::kOsRequestedSetup, .page = kMainTab},
    {.code = BootFlow::kHoldInSetup, .page = kHoldPage, .hold = true},
    {.code = BootFlow::kFirstBoot, .page = kFirstBootPage},
    {.code = BootFlow::kSetupRequested, .page = kRequestedPage},
    {.code = BootFlow::kPlatformImage, .handler = ShowPlatformBootImage},
    {.code = BootFlow::kHotKeyOption, .handler = BootHotKeyOption},
    {.code = BootFlow::kBootMenu, .handler = RequestBootMenu},
    {.code = BootFlow::kBoardKey, .handler = RunBoardKeyHandler},
    {.code = BootFlow::kRetryForever, .retry = true, .stop_wait = true},
    {.code = BootFlow::kPassThrough, .removable_media = true, .stop_wait = true, .handler = RequestPassThroughBoot},
};

// A request of the TPM driver goes before any other. A normal boot, and an unknown one, do nothing special.
BootFlowEntry CurrentEntry() {
  BootFlow flow = uefi::GetVariableAs<BootFlow>(u"TPMBootFlow", kTpmBootFlowGuid).value_or(BootFlow::kNormal);
  if (flow == BootFlow::kNormal) flow = ReadBootFlowVariable();
  const auto entry = std::ranges::find(kBootFlowTable, flow, &BootFlowEntry::code);
  return entry != std::end(kBootFlowTable) ? *entry : BootFlowEntry{flow};
}

void OpenBootFlowPage(BootFlowPage wanted) {
  for (const auto& page : engine::PageList()) {
    if (page->form_set.form_class == wanted.form_class && page->form_set.subclass == wanted.subclass &&
        page->form_id == wanted.form_id) {
      State().enter_setup = true;
      State().first_page_index = page->id;
      return;
    }
  }
}

void ShowBootFlowMessage(const BootFlowEntry& entry) {
  auto* console = uefi::System().con_out;
  if (!console) return;
  SetScreenMode(uefi::ScreenMode::kText);
  Discard(console->Reset(console, false));
  SetScreenSize(QueryConsoleSize().value_or(TextSize{kFallbackRows, kFallbackColumns}));
  ClearTextScreen();
  // The box closes itself when its time is up.
  Discard(TextInfoBox(u"", engine::EngineString(entry.message_id).c_str(), entry.message_seconds, nullptr));
}

}  // namespace

BootFlow ReadBootFlowVariable() {
  return uefi::GetVariableAs<BootFlow>(kBootFlowName, kBootFlowGuid).value_or(BootFlow::kNormal);
}

void WriteBootFlowVariable(BootFlow flow) {
  Discard(uefi::SetVariable(kBootFlowName, kBootFlowGuid, uefi::kVolatilePrivate, BytesOf(flow)));
}

void SetBoardKeyHandler(BootFlowHandler handler) { BoardKeyHandler() = handler; }

WaitRule RunBootFlowTable() { return RunBootFlowEntry(CurrentEntry()); }

WaitRule RunBootFlowEntry(const BootFlowEntry& entry) {
  const Status status = entry.handler ? entry.handler(entry) : Status::kSuccess;
  if (entry.message_id != 0) ShowBootFlowMessage(entry);
  if (entry.page.form_class != 0) OpenBootFlowPage(entry.page);
  if (entry.stop_wait) {
    State().enter_setup = false;
    return WaitRule::kNoWait;
  }
  if (entry.hold || status == Status::kUnsupported) return WaitRule::kHold;
  return status == Status::kNotStarted ? WaitRule::kNoWait : WaitRule::kTimeout;
}

Fallback BootFlowFallback() {
  const BootFlowEntry entry = CurrentEntry();
  if (entry.page.form_class != 0) {
    OpenBootFlowPage(entry.page);
    return Fallback::kTryAgain;
  }
  if (entry.removable_media) {
    Discard(BootFilePathList(kRemovableMediaLoader));
    uefi::SignalProtocolEvent(kRemovableMediaFailedEvent);
    Discard(BootFvFile(kShellFile));
  }
  return entry.retry ? Fallback::kTryAgain : Fallback::kEnterSetup;
}

}  // namespace boot
