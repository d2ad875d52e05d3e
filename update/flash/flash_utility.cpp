#include "update/flash/flash_utility.h"

#include <optional>
#include <vector>

#include "art/images.h"
#include "boot/hooks/board_variables.h"
#include "boot/post/keys.h"
#include "engine/hii/strings.h"
#include "frontend/dialogs/popups.h"
#include "frontend/storage/file_page.h"
#include "frontend/storage/folder_lines.h"
#include "frontend/storage/update_capsule.h"
#include "frontend/storage/volumes.h"
#include "frontend/tree/navigation.h"
#include "frontend/tree/page_items.h"
#include "gui/core/application.h"
#include "gui/widgets/value_bar.h"
#include "platform/base/format.h"
#include "platform/base/lifetime.h"
#include "platform/base/log.h"
#include "platform/uefi/event.h"
#include "platform/uefi/firmware_release.h"
#include "platform/uefi/hob.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/setup_access.h"
#include "platform/uefi/variable.h"
#include "strings/common.h"
#include "strings/flash.h"
#include "update/flash/flash_driver.h"
#include "update/flash/update_reset.h"

namespace update {
namespace {

using namespace frontend;
using engine::EngineString;

using boot::kFlashRequestGuid;
using boot::kFlashRequestName;
constexpr uint32_t kFlashRequestAttributes = uefi::kVariableNonVolatile | uefi::kVariableBootServiceAccess;

constexpr TextView kFirstFolder = u"fs0:\\";
// Of the folder shown, without the terminator.
constexpr size_t kLongestPath = 349;
constexpr TextView kFileExtensions[] = {u".cap", u".CAP"};
constexpr TextView kParentFolder = u"..";

// BitLocker keeps its keys in the security device: it may be in use when the device is there.
constexpr size_t kBitlockerSuspendedOffset = boot::setup_byte::kSecurityDeviceMissing;
constexpr size_t kBitlockerInUseOffset = boot::setup_byte::kSecurityDevicePresent;
constexpr size_t kLongestConfirmation = 99;

constexpr uefi::Duration kAfterUpdate = uefi::Milliseconds(500);

using namespace frontend::file_page;
constexpr Layout kInternetButton = theme::kDialogButton + attr::TextSize(theme::kSmallSize);

// The board's internet update item: 0 none, 1 offered and not yet online.
constexpr uint8_t kInternetOffline = 1;

struct FlashUtility {
  Ref<UiNode> page;
  Weak<UiNode> drive_list;
  Weak<UiNode> file_list;
  Weak<UiNode> progress_bar;
  Weak<UiNode> internet_button;

  frontend::FileSystemList volumes;    // As the drive list shows them.
  Volume drive;                        // The one chosen, which `path` shows.
  Text path;                           // Always its name followed by folders, each with its "\".
  frontend::DirectoryListing listing;  // As the file list shows it.
  std::vector<Text> file_lines;
  bool volumes_present = false;
  uint8_t hide_maker_logo = 0;
  uint8_t internet_update = 0;

  Text path_line;
  Text new_model;
  Text new_version;
  Text new_date;
  Text progress_caption;
  gui::Progress progress;
  bool flashing = false;
};

FlashUtility& State() { return StateOf<Lifetime::kRun, FlashUtility>(); }

// What stays from one entry to the next within a boot.
struct Entries {
  Weak<UiNode> page_before;
  Weak<UiNode> focus_before;
  InternetUpdateEntries internet{};
  // Once the board has said that it has no internet update or no logo, the rows stay gone for the rest of the boot.
  bool internet_removed = false;
  bool logo_removed = false;
};

Entries& Kept() { return StateOf<Lifetime::kBoot, Entries>(); }

bool IsUpdateBoot() {
  const uefi::BootMode mode = uefi::GetBootMode();
  return mode == uefi::BootMode::kFlashUpdate || mode == uefi::BootMode::kRecovery;
}

// Brings the screen up to date without input: nothing that the page's handlers do may happen in the middle of it.
void DrawOnly() {
  gui::CApplication::Instance().DiscardKeys();
  gui::CApplication::Instance().RunDrawPass();
}

void ShowFlashPage(UiNode* focus = nullptr) {
  if (State().page) ShowPage(*State().page, focus);
}

void Tell(uefi::StringId title, TextView message) {
  Log("flash: %s", message);
  Discard(ShowMessageBoxStrings(EngineString(title), message));
  ShowFlashPage();
}

bool Ask(uefi::StringId title, TextView message) {
  const bool yes = ShowMessageBoxStrings(EngineString(title), message, MessageBoxType::kYesNo);
  if (!yes) ShowFlashPage();
  return yes;
}

// --- The texts.

// Without a flash driver the firmware cannot say what it is, and cannot be updated either.
Text RunningModelLine() {
  const std::optional<std::string> model = RunningBiosModel();
  return model ? Format(u"%s %a", EngineString(str::kModelLabel), *model) : Text();
}

Text RunningVersionLine() {
  if (!RunningBiosModel()) return {};
  // The release's two version parts, such as "16" and "07", stand side by side.
  return Format(u"%s %a", EngineString(str::kVersionLabel), uefi::RunningRelease().version);
}

Text RunningDateLine() {
  if (!RunningBiosModel()) return {};
  return Format(u"%s%a", EngineString(str::kDateLabel), uefi::RunningRelease().date);
}

void ShowPath() { State().path_line = EngineString(str::kFilePath) + State().path; }

void ShowNewBiosInfo(const BiosInfo& info) {
  FlashUtility& state = State();
  state.new_model = Format(u"%s%a", EngineString(str::kModelLabel), info.model);
  state.new_version = Format(u"%s%a", EngineString(str::kVersionLabel), info.version);
  state.new_date = Format(u"%s%a", EngineString(str::kDateLabel), info.date);
  if (state.page) Refresh(*state.page);
}

// --- Browsing.

// The folder becomes the one shown only when it can be listed, so that the lines always belong to the path.
void ListFlashFiles(const Volume& drive, Text folder) {
  FlashUtility& state = State();
  Result<DirectoryListing> listing = ListDirectory(drive, folder, kFileExtensions);
  if (!listing) return;
  state.drive = drive;
  state.path = std::move(folder);
  state.listing = std::move(*listing);
  state.file_lines.clear();
  for (const DirectoryEntry& entry : state.listing) state.file_lines.push_back(FolderLine(entry));
  if (UiNode* list = state.file_list.get(); list && list->widget()) {
    ShowPath();
    list->MarkForRefresh(RefreshLevel::kFull);
    // Browsing on after a failed update puts the help back where the progress bar stood.
    state.flashing = false;
    Refresh(*state.page);
    ShowFlashPage(list);
  }
}

void LeaveFlashUtility();

void OnFlashDriveChosen(size_t volume) {
  const std::vector<Volume>& volumes = State().volumes.volumes;
  if (volume < volumes.size()) ListFlashFiles(volumes[volume], volumes[volume].plain_name);
}

Result<Bytes> ReadFlashFile(const Text& path) {
  const Result<uefi::File> file = OpenVolumeFile(State().drive, path);
  if (!file) return Status::kLoadError;
  Result<Bytes> content = ReadWholeFile(*file);
  if (!content) {
    Tell(str::kJoloFlash, EngineString(str::kReadingFailed));
    return Status::kLoadError;
  }
  return content;
}

// The user may have to take care of BitLocker first.
bool MayUpdateWithBitlocker() {
  const auto* access = uefi::LocateProtocol<uefi::SetupAccessProtocol>();
  if (access == nullptr) return true;
  const Bytes stored = uefi::GetVariableAlloc(boot::kSetupName, boot::kSetupGuid).value_or({});
  void* cached = nullptr;
  uint64_t cached_size = 0;
  if (IsError(access->GetCachedVariable(boot::kSetupName.data(), &boot::kSetupGuid, &cached, &cached_size))) {
    return true;
  }
  const uint8_t suspended =
      ReadAt<uint8_t>(BytesAt(cached, cached != nullptr ? cached_size : 0), kBitlockerSuspendedOffset).value_or(1);
  const uint8_t in_use = ReadAt<uint8_t>(stored, kBitlockerInUseOffset).value_or(0);
  if (suspended != 0 || in_use != 1) return true;
  return Ask(str::kImportantNotice, EngineString(str::kBitlockerNotice));
}

Status OnFlashFileChosen(size_t line) {
  FlashUtility& state = State();
  if (state.volumes.volumes.empty()) state.volumes = EnumerateFileSystems();
  // What the user saw, which the folder may no longer hold.
  if (line >= state.listing.size()) return Status::kSuccess;
  const DirectoryEntry entry = state.listing[line];

  if (entry.is_folder) {
    if (entry.name == kParentFolder) {
      ListFlashFiles(state.drive, ParentFolder(state.path));
    } else if (state.path.size() + entry.name.size() + 1 <= kLongestPath) {
      ListFlashFiles(state.drive, state.path + entry.name + u"\\");
    } else {
      Log("flash: the folder %s is too deep to enter", entry.name);
    }
    return Status::kSuccess;
  }

  if (!MayUpdateWithBitlocker()) return Status::kSuccess;
  if (!Ask(str::kJoloFlash, EngineString(str::kReadFileQuestion))) return Status::kSuccess;
  const Bytes file = TRY(ReadFlashFile(state.path + entry.name));
  FlashBiosFile(file);
  return Status::kSuccess;
}

// --- Flashing.

void SetFlashProgressBar(bool shown) {
  State().flashing = shown;
  if (State().page) Refresh(*State().page);
}

void BeginFlashProgress() {
  State().progress_caption = EngineString(str::kFlashProcessing);
  State().progress = {};
  SetFlashProgressBar(true);
  DrawOnly();
}

void OnFlashProgress(uint32_t done, uint32_t total) {
  FlashUtility& state = State();
  constexpr uint32_t kQuarters = 4;
  const bool milestone =
      done == 1 || (total != 0 && done * kQuarters / total != state.progress.done * kQuarters / total);
  state.progress = {done, total};
  if (UiNode* bar = state.progress_bar.get()) Refresh(*bar);
  DrawOnly();
  // Once the bar shows it.
  if (milestone) Log("flash: %d of %d written", done, total);
}

// On failure, the text to show.
std::optional<Text> FlashBiosImage(FlashAttempt& attempt) {
  LockConsoleInput();
  boot::ResetConsoleInput();
  BeginFlashProgress();
  if (IsError(attempt.Update(OnFlashProgress))) return Widen(attempt.ErrorText());
  uefi::Stall(kAfterUpdate);
  return std::nullopt;
}

Text Confirmation(const BiosInfo& info, TextView headline) {
  Text text = Format(EngineString(str::kBiosInformation), info.model, info.version, info.date);
  if (!headline.empty()) text = Text(headline) + u"\n" + text;
  if (text.size() > kLongestConfirmation) text.resize(kLongestConfirmation);
  return text;
}

// Whether the file is worth flashing; the user has been told if not.
bool Accepted(FlashAttempt& attempt) {
  switch (attempt.LoadFlashDriverFromImage()) {
    case FileVerdict::kAccepted:
      return true;
    case FileVerdict::kNotUefiBios:
      Tell(str::kJoloFlash, EngineString(str::kNotUefiBios));
      return false;
    case FileVerdict::kNotProperBios:
      Tell(str::kJoloFlash, EngineString(str::kNotProperBios));
      return false;
  }
  return false;
}

void FlashCapsuleOnUpdateBoot() {
  if (uefi::GetBootMode() != uefi::BootMode::kFlashUpdate) return;
  const std::optional<ByteSpan> capsule = FindUpdateCapsule();
  // The capsule's header says how much of the memory it was handed over in is the file.
  const Result<uefi::BiosCapsuleHeader> header =
      capsule ? ReadAt<uefi::BiosCapsuleHeader>(*capsule, 0) : Status::kNotFound;
  if (header) {
    FlashAttempt attempt(capsule->first(std::min<size_t>(header->file_size, capsule->size())));
    if (attempt.LoadFlashDriverFromImage() == FileVerdict::kAccepted && !FlashBiosImage(attempt)) {
      ResetAfterUpdate();
    }
  }
  Log("flash: the update capsule %a", capsule ? "was not flashed" : "is missing");
  Discard(ShowMessageBoxStrings(u"", EngineString(str::kUpdateFailed)));
  ShowFlashPage();
}

void OpenInternetUpdate() {
  if (Kept().internet.open != nullptr) Kept().internet.open();
}

// --- The page.

void LeaveFlashUtility() {
  if (!Ask(str::kJoloFlash, EngineString(str::kLeaveFlashQuestion))) return;
  Entries& before = Kept();
  if (UiNode* page = before.page_before.get()) {
    EnterPage(*page, before.focus_before.get());
  } else {
    // Opened in place of setup, so leaving it leaves setup.
    gui::CApplication::Instance().ExitMainLoop();
  }
  if (uefi::GetBootMode() == uefi::BootMode::kRecovery) ResetCold();
  if (before.internet.on_leave != nullptr) before.internet.on_leave();
}

PageItemDesc DriveList() {
  return ChoiceList({.entries =
                         [] {
                           std::vector<Text> names;
                           for (const Volume& volume : State().volumes.volumes) names.push_back(volume.sized_name);
                           return names;
                         },
                     .choose = OnFlashDriveChosen},
                    kFileList)
      .OnDismiss(LeaveFlashUtility);
}

PageItemDesc FileList() {
  return ChoiceList({.entries = [] { return State().file_lines; },
                     .choose = [](size_t line) { Discard(OnFlashFileChosen(line)); }},
                    kFileList)
      .OnDismiss(LeaveFlashUtility);
}

Ref<UiNode> BuildFlashPage() {
  FlashUtility& state = State();
  const bool internet = !Kept().internet_removed;
  const bool logo = !Kept().logo_removed;
  const auto flashing = [] { return State().flashing; };
  const auto browsing = [] { return !State().flashing; };
  const Ref<UiNode> page =
      Page("flash", file_page::kScreen)
          .OnDismiss(LeaveFlashUtility)
          .Holding({
              Picture(art::kMakerLogo).At(22, 7, 89, 35).OnlyIf(logo),
              Label(str::kFlashTitle, theme::kTitle).At(47, 62, 700, 32),
              Fill(theme::kAccent).At(47, 111, 4, 18),
              Label(str::kFlashSection, kSectionTitle).At(60, 106, 300, 26),
              Label(RunningModelLine, kInfoLine).At(105, 135, 290, 22),
              Label(RunningVersionLine, kInfoLine).At(400, 135, 400, 22),
              Label(RunningDateLine, kInfoLine).At(818, 135, 190, 22),
              Label([] { return State().path_line; }).At(47, 172, 930, 24),
              Label(str::kDriveColumn, kColumnTitle).At(80, 203, 220, 24),
              Label(str::kFolderColumn, kColumnTitle).At(330, 203, 640, 24),
              Button(str::kInternetUpdate, kInternetButton, OpenInternetUpdate)
                  .At(90, 230, 180, 24)
                  .Named(state.internet_button)
                  .OnlyIf(internet),
              Divider().At(90, 260, 180, 1).OnlyIf(internet),
              Picture(art::kStorageDevicesIcon).At(90, 268, 18, 18),
              Label(str::kStorageDevices, kColumnTitle).At(113, 265, 200, 24),
              DriveList().At(90, 290, 220, 180).Named(state.drive_list).OnlyIf(state.volumes_present),
              FileList().At(320, 230, 660, 230).Named(state.file_list).OnlyIf(state.volumes_present),
              Frame(42, 487, 940, 83,
                    {
                        Fill(theme::kAccent).At(20, 12, 4, 18),
                        Label(str::kFileSection, kSectionTitle).At(33, 8, 300, 26),
                        Label([] { return State().new_model; }, kInfoLine).At(63, 40, 290, 24),
                        Label([] { return State().new_version; }, kInfoLine).At(358, 40, 360, 24),
                        Label([] { return State().new_date; }, kInfoLine).At(728, 40, 200, 24),
                    }),
              Frame(40, 585, 940, 105,
                    {
                        Picture(art::kFlashHelpIcon).At(10, 9, 20, 20),
                        Label(str::kFlashHelp, kHelpTitle).At(35, 7, 300, 24),
                        Label(str::kFlashKeyHelp, kInfoLine).At(35, 40, 890, 24),
                    })
                  .VisibleWhen(browsing),
              Label([] { return State().progress_caption; }).At(100, 610, 770, 24).VisibleWhen(flashing),
              Item<gui::CValueBar>(theme::kProgressBar)
                  .Bound(gui::ValueKind::kInt64, [] { return State().progress; })
                  .At(100, 640, 770, 20)
                  .VisibleWhen(flashing)
                  .Named(state.progress_bar),
              Button(str::kFlashExit, kExitButton, LeaveFlashUtility).At(862, 714, 120, 35),
          });
  return page;
}

// A board whose variable cannot be read offers neither.
void ReadBoardItems() {
  State().hide_maker_logo = boot::ReadBoardItem(boot::BoardItem::kHideMakerLogo).value_or(0);
  State().internet_update = boot::ReadBoardItem(boot::BoardItem::kInternetUpdate).value_or(0);
  Kept().internet_removed |= State().internet_update == 0;
  Kept().logo_removed |= State().hide_maker_logo != 0;
}

}  // namespace

Status RunFlashUtility() {
  FlashUtility& state = State();
  // Opened again from its own page, it goes back to where it was first opened from.
  if (!state.page || CurrentPage() != state.page.get()) {
    Kept().page_before = CurrentPage();
    Kept().focus_before = CurrentFocusItem();
  }
  state = {};
  state.volumes = EnumerateFileSystems();
  state.volumes_present = !state.volumes.volumes.empty();
  ReadBoardItems();
  state.path = Text(kFirstFolder);
  ShowPath();

  state.page = BuildFlashPage();
  // The internet update says "Online" in the same string once it has reached the server.
  if (!Kept().internet_removed && state.internet_update == kInternetOffline) {
    engine::SetHiiStringAllLanguages(engine::EngineHiiHandle(), str::kInternetUpdate,
                                     EngineString(str::kInternetOffline));
  }
  if (state.volumes_present) ListFlashFiles(state.volumes.volumes.front(), state.path);

  EnterPage(*state.page);
  SetFlashProgressBar(false);

  FlashCapsuleOnUpdateBoot();
  if (state.internet_update != 0 && !IsUpdateBoot() && Kept().internet.show_method_page != nullptr) {
    Kept().internet.show_method_page();
  }

  // The operating system sets the request with run-time access, and a write with other attributes would fail, so
  // that every later start would come here again.
  uint32_t attributes = kFlashRequestAttributes;
  Discard(uefi::GetVariableAlloc(kFlashRequestName, kFlashRequestGuid, &attributes));
  constexpr uint8_t kNoRequest = 0;
  return uefi::SetVariable(kFlashRequestName, kFlashRequestGuid, attributes, BytesOf(kNoRequest));
}

void AttachInternetUpdate(const InternetUpdateEntries& internet) { Kept().internet = internet; }

void RefreshInternetButton() {
  if (UiNode* button = State().internet_button.get()) Refresh(*button);
}

void ShowFlashPageAtDrives() { ShowFlashPage(State().drive_list.get()); }

void FlashBiosFile(ByteSpan file, TextView headline, void (*on_accepted)(ByteSpan file)) {
  FlashAttempt attempt(file);
  if (!Accepted(attempt)) return;
  if (on_accepted != nullptr) on_accepted(file);
  const BiosInfo info = attempt.NewBiosInfo();
  ShowNewBiosInfo(info);
  if (!Ask(str::kConfirmBiosUpdate, Confirmation(info, headline))) return;
  ShowFlashPage();
  DrawOnly();

  State().path_line =
      Format(u"%s%s%a-VORN-%a.CAP", EngineString(str::kFilePath), State().path, info.model, info.version);
  if (const std::optional<Text> error = FlashBiosImage(attempt)) {
    Log("flash: BIOS update failed! %s", *error);
    Discard(ShowMessageBoxStrings(EngineString(str::kBiosUpdateFailed), *error));
    DrawOnly();
    ShowFlashPage();
    return;
  }
  ResetAfterUpdate();
}

}  // namespace update
