#include "boot/post/post_screen.h"

#include <algorithm>
#include <array>

#include "boot/options/hot_key_options.h"
#include "boot/passwords/password_record.h"
#include "boot/passwords/setup_login.h"
#include "boot/post/bgrt.h"
#include "boot/post/hot_keys.h"
#include "boot/post/images.h"
#include "boot/post/logo.h"
#include "boot/post/progress_bar.h"
#include "boot/state.h"
#include "boot/text/message_area.h"
#include "engine/hii/languages.h"
#include "engine/startup/hooks.h"
#include "platform/base/lifetime.h"
#include "platform/base/log.h"
#include "platform/uefi/firmware_file.h"
#include "platform/uefi/hii.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/simple_text_input.h"
#include "platform/uefi/simple_text_output.h"

namespace boot {
namespace {

struct ConsoleNotifyRecord {
  Guid protocol;
  uefi::Event event;
  bool ready = false;
};

struct Consoles {
  std::array<ConsoleNotifyRecord, 4> awaited{{{uefi::GraphicsOutputProtocol::kGuid},
                                              {uefi::ConsoleControlProtocol::kGuid},
                                              {uefi::SimpleTextInputProtocol::kGuid},
                                              {uefi::SimpleTextOutputProtocol::kGuid}}};
  uefi::ConsoleControlProtocol* control = nullptr;
  bool post_screen_started = false;
};
Consoles& ConsoleState() { return StateOf<Lifetime::kBoot, Consoles>(); }

// Whether a handle that has just got the protocol makes it usable.
bool AcceptConsole(const Guid& protocol, uefi::Handle handle) {
  uefi::SystemTable& system = uefi::System();
  if (protocol == uefi::GraphicsOutputProtocol::kGuid) return uefi::HandleProtocol<uefi::DevicePathProtocol>(handle);
  if (protocol != uefi::SimpleTextInputProtocol::kGuid) return true;
  if (system.con_in && !system.console_in_handle) system.console_in_handle = system.console_out_handle;
  return system.con_in;
}

void EFIAPI OnConsoleProtocolInstalled(uefi::EventHandle, void* context) {
  if (State().post_status >= PostPhase::kSetupEntered || ConsoleState().post_screen_started) return;

  auto& record = *static_cast<ConsoleNotifyRecord*>(context);
  while (const uefi::Handle handle = record.event.NextNotifiedHandle()) {
    if (AcceptConsole(record.protocol, handle)) record.ready = true;
  }
  if (!std::ranges::all_of(ConsoleState().awaited, &ConsoleNotifyRecord::ready) || !uefi::System().con_in) return;

  ConsoleState().post_screen_started = true;
  InitPostScreen();
  LoadHotKeyBootOptions();
}

bool IsLargerThanScreen(TextSize size) { return size.rows > ScreenRows() && size.columns > ScreenColumns(); }

// The screen takes the size of the console's mode wherever that is smaller, in either direction, so that popups stay
// on it. A console that is larger both ways is set to the screen's size, unless the caller makes do with it: setting a
// text mode clears the screen and takes time.
void FitScreenToConsole(bool may_set_mode) {
  const TextSize console = QueryConsoleSize().value_or(TextSize{kFallbackRows, kFallbackColumns});
  if (IsLargerThanScreen(console)) {
    if (may_set_mode) Discard(SetTextMode());
    return;
  }
  if (console.rows >= ScreenRows() && console.columns >= ScreenColumns()) return;
  RepackScreenColumns(console.columns);
  SetScreenSize(console);
}

void ShowLogoScreen() {
  State().post_status = PostPhase::kLogoScreen;
  SetScreenMode(uefi::ScreenMode::kGraphics);
  engine::CallHooks(engine::kHookPostLogo, ShowPostLogo);
  // A bar that drivers advanced while there was no logo is shown as far as it has come.
  RedrawProgressBar();
  Log("POST screen: logo");
}

// Returns the number of text rows that the logo covers.
size_t DrawSignOnLogo() {
  const Result<Bytes> logo = uefi::ReadFvRawSection(kSignOnLogoFile);
  if (!logo) return 0;
  const PixelSize screen = GetScreenSize();
  const Placement text_origin{ScreenAlignment::kLeftTop,
                              (screen.width - static_cast<int64_t>(ScreenColumns() * uefi::kGlyphWidth)) / 2,
                              (screen.height - static_cast<int64_t>(ScreenRows() * uefi::kGlyphHeight)) / 2};
  const gfx::IntRect drawn = DrawImage(*logo, text_origin, ImageFit::kAsItIs).value_or({});
  return AlignUp(drawn.height(), uefi::kGlyphHeight) / uefi::kGlyphHeight;
}

}  // namespace

// A console that cannot be watched is passed over: the POST screen then starts when the boot flow or a driver's form
// needs it. Only when none can be watched is the driver of no use.
Status RegisterConsoleNotifications() {
  Status failure = Status::kSuccess;
  bool watching = false;
  for (ConsoleNotifyRecord& record : ConsoleState().awaited) {
    Result<uefi::Event> event = uefi::Event::OnProtocol(record.protocol, OnConsoleProtocolInstalled, &record);
    if (!event) {
      Log("Cannot watch for the console %g: %r", record.protocol, event.status());
      failure = event.status();
      continue;
    }
    record.event = std::move(*event);
    record.event.Signal();
    watching = true;
  }
  return watching ? Status::kSuccess : failure;
}

void InitPostScreen() {
  const bool has_text = uefi::System().con_out != nullptr;
  ConsoleState().control = uefi::LocateProtocol<uefi::ConsoleControlProtocol>();
  engine::LoadLanguageList();
  const auto settings = ReadPasswordVariable();
  State().quiet_boot = settings && settings->post_screen != PostScreenStyle::kText;
  if (has_text) FitScreenToConsole(/*may_set_mode=*/!State().quiet_boot);
  engine::RunConsoleReadyHooks(PromptPasswordAtPost);

  if (State().quiet_boot && EngineGraphicsOutput()) {
    ShowLogoScreen();
  } else if (has_text) {
    DropLogoScreen();
    RedrawPostScreen();
  }
  if (has_text) engine::CallHooks(engine::kHookAfterPostScreen);
  StartHotKeyPollTimer();
}

void EnsurePostScreen() {
  if (!ConsoleState().control) InitPostScreen();
}

uefi::ScreenMode GetScreenMode() {
  uefi::ScreenMode mode = uefi::ScreenMode::kText;
  if (auto* control = ConsoleState().control) Discard(control->GetMode(control, &mode, nullptr, nullptr));
  return mode;
}

void SetScreenMode(uefi::ScreenMode mode) {
  if (auto* control = ConsoleState().control) Discard(control->SetMode(control, mode));
}

void DropLogoScreen() {
  State().quiet_boot = false;
  ClearGraphicsScreen();
  InvalidateBgrt();
}

void RedrawPostScreen() {
  if (!uefi::System().con_out) return;
  const bool booting = State().post_status >= PostPhase::kBootMenu;
  if (!booting) State().post_status = PostPhase::kTextScreen;

  SetScreenMode(uefi::ScreenMode::kText);
  FitScreenToConsole(/*may_set_mode=*/true);
  ClearConsole();
  InvalidateBgrt();
  if (booting) return;

  // The console is not cleared again after this: that would wipe the logo.
  OpenPostMessageArea(DrawSignOnLogo());
  engine::CallHooks(engine::kHookPostRedraw);
  Log("POST screen: text");
}

}  // namespace boot
