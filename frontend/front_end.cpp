#include "frontend/front_end.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "art/images.h"
#include "boot/hooks/board_variables.h"
#include "boot/options/boot_entries.h"
#include "boot/options/boot_popup.h"
#include "boot/passwords/setup_login.h"
#include "boot/post/graphics.h"
#include "boot/post/version.h"
#include "boot/state.h"
#include "engine/database/page_requests.h"
#include "engine/hii/strings.h"
#include "engine/setup_flags.h"
#include "engine/startup/entry.h"
#include "engine/startup/hooks.h"
#include "frontend/browser_actions.h"
#include "frontend/controls/control_row.h"
#include "frontend/dialogs/popup_service.h"
#include "frontend/dialogs/popups.h"
#include "frontend/flash_link.h"
#include "frontend/pages/advanced/advanced_mode.h"
#include "frontend/pages/easy/easy_mode.h"
#include "frontend/setup_entry.h"
#include "frontend/theme.h"
#include "frontend/tree/navigation.h"
#include "frontend/widget_words.h"
#include "gui/core/application.h"
#include "gui/core/layout_scale.h"
#include "gui/core/session.h"
#include "gui/image/image_cache.h"
#include "gui/render/frame_buffer.h"
#include "gui/text/font_table.h"
#include "platform/base/hardware.h"
#include "platform/base/lifetime.h"
#include "platform/base/log.h"
#include "platform/uefi/graphics_output.h"
#include "platform/uefi/hob.h"
#include "platform/uefi/image_resource.h"
#include "platform/uefi/pointer_device.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/post_screen_service.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/status_code.h"
#include "platform/uefi/system_table.h"
#include "platform/uefi/variable.h"
#include "strings/advanced.h"
#include "strings/boot.h"

namespace frontend {
namespace {

using uefi::PostPhase;

// Other drivers learn of it twice: before the password is asked for, and after.
constexpr Guid kSetupEntryEvent = "71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid;
// DXE boot-service driver, user setup.
constexpr uint32_t kUserSetupProgress = 0x0305'0007;

constexpr uint16_t kResetControlPort = 0xCF9;
constexpr uint8_t kFullResetSupported = 0x08;
constexpr uint8_t kFullReset = 0x0E;

struct FrontEndState {
  bool active = false;
  bool entry_prepared = false;  // Once a boot.
};

FrontEndState& FrontEndFlags() { return StateOf<Lifetime::kBoot, FrontEndState>(); }

struct ScreenMode {
  uint32_t number = 0;
  int height = 0;
};

// Setup's screen: the first mode that is 1024 wide, whatever its height.
std::optional<ScreenMode> FindSetupGraphicsMode(uefi::GraphicsOutputProtocol& graphics) {
  for (uint32_t mode = 0;; ++mode) {
    size_t size = 0;
    uefi::PoolPtr<uefi::GraphicsModeInfo> info;
    if (IsError(graphics.QueryMode(&graphics, mode, &size, uefi::Out(info)))) return std::nullopt;
    if (info && info->horizontal_resolution == static_cast<uint32_t>(gui::kDesignWidth)) {
      return ScreenMode{mode, static_cast<int>(info->vertical_resolution)};
    }
  }
}

// Without a mode for setup, the mode stays.
void SelectSetupGraphicsMode(uefi::GraphicsOutputProtocol& graphics) {
  const std::optional<ScreenMode> mode = FindSetupGraphicsMode(graphics);
  // Setting the mode again costs a new frame buffer and a cleared screen, which the first frame paints over.
  if (mode && (graphics.mode == nullptr || graphics.mode->mode != mode->number)) {
    Discard(graphics.SetMode(&graphics, mode->number));
  }
}

int SetupScreenHeight(uefi::GraphicsOutputProtocol& graphics) {
  if (const std::optional<ScreenMode> mode = FindSetupGraphicsMode(graphics)) return mode->height;
  if (graphics.mode && graphics.mode->info) return static_cast<int>(graphics.mode->info->vertical_resolution);
  return gui::kDesignHeight;
}

// The sizes of most of setup's text on its screen, the likeliest first: the body, the small print and the titles, then
// those between, which a label shrinks through until it fits.
std::vector<int> UsualTextSizes() {
  auto* graphics = uefi::LocateProtocol<uefi::GraphicsOutputProtocol>();
  if (graphics == nullptr) return {};
  const float scale = gui::LayoutScaleYFor(SetupScreenHeight(*graphics));
  std::vector<int> sizes;
  for (const int size : {theme::kBodySize, theme::kSmallSize, theme::kTitleSize}) {
    sizes.push_back(gui::ScaleLength(size, scale));
  }
  for (int size = theme::kSmallSize + 1; size < theme::kTitleSize; ++size) {
    if (size != theme::kBodySize) sizes.push_back(gui::ScaleLength(size, scale));
  }
  return sizes;
}

// Tells other drivers, and asks for the setup password where one is installed.
void PrepareSetupEntryOnce() {
  if (std::exchange(FrontEndFlags().entry_prepared, true)) return;
  uefi::SignalProtocolEvent(kSetupEntryEvent);
  engine::CallHooks(engine::kHookBeforeSetup, boot::PromptPasswordAtSetup);
  const PostPhase phase = boot::State().post_status;
  if (phase == PostPhase::kSetupEntered || phase == PostPhase::kGraphicalSetup) {
    if (auto* graphics = uefi::LocateProtocol<uefi::GraphicsOutputProtocol>()) SelectSetupGraphicsMode(*graphics);
  }
  uefi::SignalProtocolEvent(kSetupEntryEvent);
  Discard(uefi::ReportStatusCodeValue(uefi::kProgressCode, kUserSetupProgress));
}

void BlankScreen(uefi::GraphicsOutputProtocol& graphics) {
  const uefi::GraphicsModeInfo& mode = *graphics.mode->info;
  const size_t width = mode.horizontal_resolution;
  const size_t height = mode.vertical_resolution;
  const uefi::PoolPtr<std::byte> black = uefi::EngineAllocateZeroPool(width * height * sizeof(uefi::BltPixel));
  if (!black) return;
  Discard(graphics.Blt(&graphics, reinterpret_cast<uefi::BltPixel*>(black.get()), uefi::BltOperation::kBufferToVideo, 0,
                       0, 0, 0, width, height, width * sizeof(uefi::BltPixel)));
}

// The GUI's pictures are at hand from here until it ends; without the service there are none.
class [[nodiscard]] OpenImageSet {
 public:
  OpenImageSet() : service_(uefi::LocateProtocol<uefi::ImageResourceProtocol>()) {
    if (service_) Discard(service_->OpenImageSet(&gui::kGuiImageSource));
  }
  OpenImageSet(const OpenImageSet&) = delete;
  OpenImageSet& operator=(const OpenImageSet&) = delete;
  ~OpenImageSet() {
    if (service_) Discard(service_->CloseImageSet(&gui::kGuiImageSource));
  }

 private:
  uefi::ImageResourceProtocol* service_;
};

// The pointer's first, as every frame shows it. The image cache keeps them for the boot.
constexpr std::array kPicturesAhead = {art::kCursorArrow,        art::kMakerLogo,     art::kGear,
                                       art::kDialogNotice,       art::kTreeCollapsed, art::kDropDownArrow,
                                       art::kDropDownArrowActive};

void DecodePicturesAhead() {
  const OpenImageSet images;
  for (const uint16_t id : kPicturesAhead) gui::CImageCache::Instance().GetById(gui::kGuiImageSource, id);
}

bool IsFlashUtilityRequested() {
  const Result<uint8_t> request = uefi::GetVariableAs<uint8_t>(boot::kFlashRequestName, boot::kFlashRequestGuid);
  return request && *request == 1;
}

bool IsFlashBootMode() {
  const uefi::BootMode mode = uefi::GetBootMode();
  return mode == uefi::BootMode::kFlashUpdate || mode == uefi::BootMode::kRecovery;
}

// The boot menu that F8 at POST asks for: the boot options and "Enter Setup". Its caller opens setup afterwards.
void ShowGraphicalBootMenu() {
  boot::BootState& boot = boot::State();
  // What to come back to, should the boot option that starts return.
  const boot::PixelSize mode = boot::GetScreenSize();
  gui::CFrameBuffer::Instance().Capture();
  if (IsError(boot::BuildBootPopupList())) return;

  const std::vector<boot::OfferedBootEntry> entries = boot::ListOfferedBootEntries();
  std::vector<Text> lines;
  for (const boot::OfferedBootEntry& entry : entries) lines.push_back(entry.name);
  lines.push_back(engine::EngineString(str::kEnterSetup));

  ShowPage(BlankPage());
  const std::optional<size_t> choice = RunPopupList(engine::EngineString(str::kSelectBootDevice),
                                                    engine::EngineString(str::kBootMenuLegend), std::move(lines));
  boot::BootPopupChoice() = 0;
  if (choice && *choice == entries.size()) {
    // The hook still runs, and then boots nothing.
    boot.enter_setup = true;
  } else if (choice) {
    boot::BootPopupChoice() = static_cast<uint16_t>(entries[*choice].index);
  }

  // The image that starts takes the screen and the pointer; should it return, setup opens.
  const gui::CApplication& application = gui::CApplication::Instance();
  uefi::PointerDeviceProtocol* pointer = application.GetPointerDevice();
  if (pointer) {
    Discard(pointer->Stop(pointer));
    Discard(pointer->Release(pointer));
  }
  engine::CallHooks(engine::kHookBootPopup, boot::BootFromPopup);
  if (pointer) {
    Discard(pointer->Acquire(pointer, uefi::PointerSources::kAll));
    Discard(pointer->Start(pointer));
  }
  // Setting the mode it has would only clear the screen.
  if (boot::EngineGraphicsOutput() != nullptr && boot::GetScreenSize() != mode) boot::SetNearestGraphicsMode(mode);
  gui::CFrameBuffer::Instance().FlushAll();
}

// Between two passes of the main loop, and of a loop nested in it.
void RunMainLoopChores() {
  BuildEagerPages();
  BuildPendingEasyPage();
  engine::CompleteDeferredStrings();
  engine::ApplyPageRequests();
  RefreshRepeatedGroups();
  RunPendingBrowserAction();
}

// The desktop exists. Returns when a page has ended the main loop, or at once when setup cannot be shown.
Status StartFrontEnd() {
  gui::FontTable::Instance().LoadFrontEndFonts();
  TellWidgetWords();
  // The popups of the engine and of other drivers look like ours for as long as setup runs.
  std::optional<GraphicalPopups> popups;
  if (uefi::LocateProtocol<uefi::PostScreenService>()) popups.emplace();

  boot::BootState& boot = boot::State();
  if (boot.post_status == PostPhase::kBootMenu) {
    boot.enter_setup = false;
    ShowGraphicalBootMenu();
    boot.enter_setup = true;
  }
  boot.post_status = PostPhase::kGraphicalSetup;

  if (IsFlashBootMode()) {
    OpenFlashUtility();
  } else if (const Status status = EnterGraphicalSetup(); IsError(status)) {
    Log("setup: the setup pages could not be built: %r", status);
    return status;
  }
  if (IsFlashUtilityRequested()) OpenFlashUtility();

  gui::CApplication::Instance().RunMainLoop(RunMainLoopChores);
  return Status::kSuccess;
}

void ResetMachine() {
  engine::CallHooks(engine::kHookReset);
  Hardware& hardware = GetHardware();
  if ((hardware.ReadPort8(kResetControlPort) & kFullResetSupported) != 0) {
    hardware.WritePort8(kResetControlPort, kFullReset);
  } else {
    uefi::ResetSystem();
  }
}

Status RunGraphicalSetup() {
  auto* graphics = uefi::LocateProtocol<uefi::GraphicsOutputProtocol>();
  if (graphics == nullptr) return Status::kNotFound;
  SelectSetupGraphicsMode(*graphics);
  auto* pointer = uefi::LocateProtocol<uefi::PointerDeviceProtocol>();
  if (pointer == nullptr) return Status::kNotFound;
  // The setup password, before anything of setup or of the flash utility shows.
  PrepareSetupEntryOnce();

  Status status = Status::kSuccess;
  bool database_built = false;
  {
    const OpenImageSet images;
    Result<std::unique_ptr<gui::Session>> session = gui::Session::Open(*graphics, pointer, engine::KeyToAction);
    if (!session) return session.status();
    status = StartFrontEnd();
    engine::CompleteDeferredStrings();
    BlankScreen(*graphics);
    database_built = SetupDatabaseBuilt();
    // Pages, widgets and fonts go before the desktop that holds them.
    End(Lifetime::kRun);
    gui::FontTable::Instance().Clear();
  }

  if (database_built) Discard(engine::SetupEngineExit(Status::kSuccess));
  if (engine::Flags().reset_requested) ResetMachine();
  return status;
}

class FrontEndLink final : public engine::FrontEnd {
 public:
  Status EnterSetupUi() override {
    if (FrontEndFlags().active) return Status::kAlreadyStarted;
    FrontEndFlags().active = true;
    boot::UpdateVersionStrings();
    const Status status = RunGraphicalSetup();
    FrontEndFlags().active = false;
    return status;
  }

  void PrepareSetupEntry() override { PrepareSetupEntryOnce(); }
  // The fonts, glyphs and pictures that the first frame is likely to show: the text font, which every frame needs;
  // the pictures, in one step; then the glyphs and the other fonts.
  bool PrepareAhead() override {
    if (!usual_text_sizes_) usual_text_sizes_ = UsualTextSizes();
    gui::FontTable& fonts = gui::FontTable::Instance();
    if (fonts.IsTextFontReadAhead() && !std::exchange(pictures_decoded_, true)) {
      DecodePicturesAhead();
      return true;
    }
    return fonts.ReadAhead(*usual_text_sizes_);
  }

  Status HandleBrowserActionRequest(uefi::BrowserActionRequest request) override {
    return frontend::HandleBrowserActionRequest(request);
  }
  Result<uefi::BrowserActionRequest> ShowNestedForms(engine::PageId page) override {
    if (!FrontEndFlags().active) return Status::kUnsupported;
    return frontend::ShowNestedForms(page, RunMainLoopChores);
  }

  void OnPageRemoved(const engine::PageRecord& page) override {
    if (FrontEndFlags().active) frontend::OnPageRemoved(page);
  }
  void RebindItemTree() override {
    if (FrontEndFlags().active) frontend::RebindItemTree();
  }
  void GoToPage(engine::PageId page) override {
    if (FrontEndFlags().active) frontend::GoToPage(page);
  }
  void OnControlRefreshed(const engine::ControlRecord& /*control*/) override {
    if (FrontEndFlags().active) RefreshAfterChange();
  }

 private:
  std::optional<std::vector<int>> usual_text_sizes_;
  bool pictures_decoded_ = false;
};

}  // namespace

// The engine holds on to it for the boot, as do the caches of what was read ahead.
engine::FrontEnd& FrontEndForEngine() { return StateOf<Lifetime::kBoot, FrontEndLink>(); }

std::span<const uint16_t> PicturesReadAhead() { return kPicturesAhead; }

bool FrontEndActive() { return FrontEndFlags().active; }

}  // namespace frontend
