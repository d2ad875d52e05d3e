#include "frontend/storage/user_profile.h"

#include <algorithm>
#include <vector>

#include "art/images.h"
#include "build_settings.h"
#include "engine/hii/strings.h"
#include "engine/uefi/key_map.h"
#include "frontend/dialogs/popups.h"
#include "frontend/entry_state.h"
#include "frontend/storage/file_page.h"
#include "frontend/storage/folder_lines.h"
#include "frontend/storage/setting_list.h"
#include "frontend/storage/volumes.h"
#include "frontend/tree/navigation.h"
#include "frontend/tree/page_items.h"
#include "platform/base/format.h"
#include "platform/base/lifetime.h"
#include "platform/base/log.h"
#include "platform/uefi/firmware_release.h"
#include "platform/uefi/pool.h"
#include "strings/storage.h"

namespace frontend {
namespace {

using engine::EngineString;
using uefi::ProfileOperation;
using uefi::ProfileResult;

constexpr TextView kProfileExtensions[] = {u".cmo", u".CMO"};
constexpr TextView kProfileSuffix = u".CMO";
constexpr TextView kSettingListSuffix = u"_setting.txt";
constexpr TextView kParentFolder = u"..";
// Characters that a file name of the drive's file system may not hold, beside those below a space.
constexpr TextView kNameRefusedCharacters = u"\\/:*?\"<>|";

using namespace file_page;
constexpr Layout kHelpText = theme::kParagraph;

struct UserProfile {
  uefi::ProfileCallback callback = nullptr;
  Ref<UiNode> page;
  Weak<UiNode> file_list;
  std::vector<Volume> drives;  // The USB volumes as the drive list shows them.
  Volume drive;                // The one chosen, which `path` shows.
  Text path;                   // Its name followed by folders, each with its "\".
  DirectoryListing listing;
  std::vector<Text> file_lines;
  bool done = false;
};

UserProfile& State() { return StateOf<Lifetime::kRun, UserProfile>(); }

// --- Telling the user.

void Tell(uefi::StringId title, TextView message) {
  Log("profile: %s", message);
  Discard(ShowMessageBoxStrings(EngineString(title), message));
}
void Tell(uefi::StringId message) { Tell(str::kUserProfileTitle, EngineString(message)); }

bool Ask(uefi::StringId title, TextView message) {
  return ShowMessageBoxStrings(EngineString(title), message, MessageBoxType::kYesNo);
}

uefi::StringId LoadResultText(ProfileResult result) {
  switch (result) {
    case ProfileResult::kSuccess:
      return str::kProfileLoaded;
    case ProfileResult::kDamaged:
      return str::kProfileDamaged;
    case ProfileResult::kWrongPlatform:
      return str::kProfileWrongPlatform;
    case ProfileResult::kWrongProcessorFamily:
      return str::kProfileWrongProcessor;
    case ProfileResult::kWrongControlVersion:
      return str::kProfileWrongVersion;
  }
  return str::kProfileLoadFailed;
}

// --- The header.

Text ModelLine() { return Format(u"%s %a", EngineString(str::kProfileModelLabel), build::kBoardModel); }

Text VersionLine() {
  // The release's two version parts, such as "16" and "07", stand side by side.
  return Format(u"%s %a", EngineString(str::kProfileVersionLabel), uefi::RunningRelease().version);
}

Text DateLine() { return Format(u"%s%a", EngineString(str::kProfileDateLabel), uefi::RunningRelease().date); }

Text PathLine() { return EngineString(str::kProfileFilePath) + State().path; }

// --- Browsing.

void ListProfileFiles() {
  UserProfile& state = State();
  Result<DirectoryListing> listing = ListDirectory(state.drive, state.path, kProfileExtensions);
  state.listing = listing ? std::move(*listing) : DirectoryListing();
  Log("profile: showing %s", state.path);
  state.file_lines.clear();
  for (const DirectoryEntry& entry : state.listing) state.file_lines.push_back(FolderLine(entry));
  if (UiNode* list = state.file_list.get(); list && list->widget()) {
    list->MarkForRefresh(RefreshLevel::kFull);
    Refresh(*state.page);
    ShowPage(*state.page, list);
  }
}

void ChooseDrive(const Volume& drive) {
  State().drive = drive;
  State().path = drive.plain_name;
}

void OnProfileDriveChosen(size_t usb_position) {
  UserProfile& state = State();
  if (usb_position >= state.drives.size()) return;
  ChooseDrive(state.drives[usb_position]);
  ListProfileFiles();
}

void LoadProfileFile(const Text& path) {
  if (!Ask(str::kUserProfileTitle, EngineString(str::kLoadProfileQuestion))) return;
  const Result<uefi::File> file = OpenVolumeFile(State().drive, path);
  Result<Bytes> content = file ? ReadWholeFile(*file) : Result<Bytes>(Status::kNotFound);
  if (!content) return Tell(str::kProfileReadFailed);

  size_t size = content->size();
  void* buffer = content->data();
  const ProfileResult result = State().callback(ProfileOperation::kLoad, &size, &buffer);
  if (result == ProfileResult::kSuccess) RefreshAllPageTexts();
  Tell(LoadResultText(result));
}

void OnProfileFileChosen(size_t line) {
  UserProfile& state = State();
  // What the user saw, which the folder may no longer hold.
  if (line >= state.listing.size()) return;
  const DirectoryEntry entry = state.listing[line];
  if (!entry.is_folder) return LoadProfileFile(state.path + entry.name);

  if (entry.name == kParentFolder) {
    state.path = ParentFolder(state.path);
  } else if (state.path.size() + entry.name.size() + 1 <= kLongestProfilePath) {
    state.path += entry.name + u"\\";
  } else {
    return Tell(str::kProfilePathTooLong);
  }
  ListProfileFiles();
}

// --- Saving.

// The path of the file to write, once the user has named it. None when the user has cancelled, or has been told why
// the name will not do.
std::optional<Text> AskForFile(uefi::StringId question, TextView suffix) {
  const std::optional<Text> name =
      ShowInputTextBox(EngineString(str::kUserProfileTitle), EngineString(question), kLongestProfileName);
  if (!name || name->empty()) return std::nullopt;
  std::optional<Text> path = ProfileFilePath(State().path, *name, suffix);
  if (!path)
    Tell(name->find_first_of(kNameRefusedCharacters) != Text::npos ? str::kProfileNameRefused
                                                                   : str::kProfilePathTooLong);
  return path;
}

// On the drive that the page shows, even when the volumes have been numbered afresh since it was chosen. The user is
// told how it went.
void WriteProfileFile(const Text& path, ByteSpan content, uefi::StringId failure) {
  if (const Status status = ReplaceVolumeFile(State().drive, path, content); IsError(status)) {
    Log("profile: %s was not saved: %r", path, status);
    return Tell(IsRefusedByDrive(status) ? str::kUsbFormatUnsupported : failure);
  }
  Tell(str::kProfileSaved, Format(EngineString(str::kProfileSavedAs), path));
}

void SaveProfile() {
  const std::optional<Text> path = AskForFile(str::kSaveProfileQuestion, kProfileSuffix);
  if (!path) return;
  size_t size = 0;
  void* buffer = nullptr;
  const ProfileResult result = State().callback(ProfileOperation::kSave, &size, &buffer);
  const uefi::PoolPtr<std::byte> image(static_cast<std::byte*>(buffer));
  if (result != ProfileResult::kSuccess || image == nullptr || size == 0) return Tell(str::kProfileSaveFailed);
  WriteProfileFile(*path, ByteSpan(image.get(), size), str::kProfileSaveFailed);
}

void SaveSettingList() {
  const std::optional<Text> path = AskForFile(str::kSaveSettingListQuestion, kSettingListSuffix);
  if (!path) return;
  const Text list = BuildSettingList();
  if (list.empty()) return;
  WriteProfileFile(*path, TextBytes(list), str::kProfileSaveFailed);
}

bool OnProfilePageKey(const uefi::KeyRecord& key) {
  if (key.key.scan_code != uefi::kScanF2 || key.key.unicode_char != 0) return false;
  if ((key.key_state.shift_state & engine::kEitherControl) != 0) {
    SaveSettingList();
  } else {
    SaveProfile();
  }
  ListProfileFiles();
  return true;
}

void LeaveUserProfile() {
  if (Ask(str::kLeaveProfileQuestion, {})) State().done = true;
}

// --- The page.

PageItemDesc DriveList() {
  return ChoiceList({.entries =
                         [] {
                           std::vector<Text> names;
                           for (const Volume& volume : State().drives) names.push_back(volume.plain_name);
                           return names;
                         },
                     .choose = OnProfileDriveChosen},
                    kFileList)
      .OnDismiss(LeaveUserProfile);
}

PageItemDesc FileList() {
  return ChoiceList({.entries = [] { return State().file_lines; }, .choose = OnProfileFileChosen}, kFileList)
      .OnDismiss(LeaveUserProfile);
}

Ref<UiNode> BuildProfilePage() {
  UserProfile& state = State();
  return Page("user profile", file_page::kScreen)
      .OnDismiss(LeaveUserProfile)
      .OnKey(OnProfilePageKey)
      .Holding({
          Picture(art::kMakerLogo).At(22, 7, 89, 35).OnlyIf(BoardFlashOption() == 0),
          Label(str::kProfileIntroduction, theme::kTitle).At(47, 62, 930, 32),
          Fill(theme::kAccent).At(47, 111, 4, 18),
          Label(str::kProfileSection, kSectionTitle).At(60, 106, 300, 26),
          Label(ModelLine, kInfoLine).At(105, 135, 250, 22),
          Label(VersionLine, kInfoLine).At(365, 135, 400, 22),
          Label(DateLine, kInfoLine).At(818, 135, 190, 22),
          Label(PathLine).At(47, 172, 930, 24),
          Label(str::kProfileDriveColumn, kColumnTitle).At(80, 203, 220, 24),
          Label(str::kProfileFolderColumn, kColumnTitle).At(330, 203, 640, 24),
          DriveList().At(90, 230, 220, 230),
          FileList().At(320, 230, 660, 230).Named(state.file_list),
          Frame(40, 585, 940, 105,
                {
                    Picture(art::kFlashHelpIcon).At(10, 9, 20, 20),
                    Label(str::kProfileHelp, kHelpTitle).At(35, 7, 300, 24),
                    Label(str::kProfileKeyHelp, kHelpText).At(35, 34, 890, 66),
                }),
          Button(str::kProfileExit, kExitButton, LeaveUserProfile).At(862, 714, 120, 35),
      });
}

}  // namespace

Status LaunchUserProfile(uefi::ProfileCallback callback) {
  std::vector<Volume> drives = EnumerateFileSystems().usb_volumes;
  if (drives.empty()) {
    Tell(str::kProfileUnavailable, EngineString(str::kProfileNeedsUsbDrive));
    return Status::kLoadError;
  }
  UserProfile& state = State();
  state = {.callback = callback, .drives = std::move(drives)};
  ChooseDrive(state.drives.front());
  state.page = BuildProfilePage();
  ListProfileFiles();
  RunModalPage(*state.page, state.done, state.file_list.get());
  state.page = nullptr;
  return Status::kSuccess;
}

std::optional<Text> ProfileFilePath(TextView folder, TextView name, TextView suffix) {
  const bool refused = name.empty() || name.find_first_of(kNameRefusedCharacters) != TextView::npos ||
                       std::ranges::any_of(name, [](char16_t character) { return character < u' '; });
  if (refused) return std::nullopt;
  Text path = Text(folder) + Text(name) + Text(suffix);
  if (path.size() > kLongestProfilePath) return std::nullopt;
  return path;
}

}  // namespace frontend
