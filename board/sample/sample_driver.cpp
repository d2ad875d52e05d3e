#include "board/sample/sample_driver.h"

#include <algorithm>
#include <array>

#include "forms/sample_data.h"
#include "platform/base/global.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/hii_config_access.h"
#include "platform/uefi/hii_database.h"
#include "platform/uefi/hii_string.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/setup_access.h"

namespace board {
namespace {

using namespace sample_forms;
using uefi::MessageBoxType;
using uefi::PostScreenService;
using uefi::ProgressBoxMode;
using uefi::SetupAccessProtocol;

constexpr size_t kMegabyte = 1 << 20;
constexpr uint16_t kLongestTag = 24;
constexpr SetupVariable kAssetTag = {u"AssetTag", kFormSetGuid, uefi::kPersistentPublic};

struct Driver {
  DevicePath path;
  uefi::HiiConfigAccessProtocol config_access;
  uefi::InstalledProtocol installed_path;
  uefi::InstalledProtocol installed_config_access;
  uefi::HiiHandle forms = nullptr;
};
constinit Global<Driver> driver;

Text String(uefi::StringId id) {
  auto* strings = uefi::LocateProtocol<uefi::HiiStringProtocol>();
  if (strings == nullptr) return {};
  const Result<Bytes> text = uefi::ReadSized([&](size_t* size, void* buffer) {
    return strings->GetString(strings, "en-US", driver->forms, id, static_cast<char16_t*>(buffer), size, nullptr);
  });
  return text ? TextFromBytes(*text) : Text();
}

// True for the first button.
bool ShowMessage(SetupAccessProtocol& setup, uefi::StringId title, uefi::StringId message,
                 MessageBoxType type = MessageBoxType::kOk) {
  const uefi::MessageBoxDesc desc = {.title = title, .strings = driver->forms, .message = message};
  return setup.ShowMessageBoxByIds(&desc, type) == 0;
}

// Each word gets a value of its own, so that a faulty address line shows too.
bool KeepsPattern(std::span<volatile uint64_t> words) {
  const auto pattern = [](volatile uint64_t& word) { return ~reinterpret_cast<uint64_t>(&word); };
  for (volatile uint64_t& word : words) word = pattern(word);
  return std::ranges::all_of(words, [&](volatile uint64_t& word) { return word == pattern(word); });
}

// Returns the text of the outcome.
uefi::StringId CheckMegabytes(PostScreenService& popups, size_t count) {
  const uefi::PoolPtr<std::byte> memory = uefi::EngineAllocatePool(count * kMegabyte);
  if (!memory) return kNoMemoryText;

  const Text title = String(kMemoryCheckText);
  const Text message = String(kCheckingText);
  void* box = nullptr;
  const auto show_progress = [&](ProgressBoxMode mode, size_t done) {
    Discard(popups.PostProgressBox(mode, title.c_str(), message.c_str(), nullptr, done * 100 / count, &box, nullptr));
  };

  show_progress(ProgressBoxMode::kOpen, 0);
  size_t done = 0;
  while (done < count &&
         KeepsPattern({reinterpret_cast<uint64_t*>(memory.get() + done * kMegabyte), kMegabyte / sizeof(uint64_t)})) {
    show_progress(ProgressBoxMode::kUpdate, ++done);
  }
  show_progress(ProgressBoxMode::kClose, done);
  return done == count ? kPassedText : kFailedText;
}

void CheckMemory(SetupAccessProtocol& setup) {
  auto* popups = uefi::LocateProtocol<PostScreenService>();
  if (popups == nullptr) return;
  std::array<uefi::PostMenuItem, 2> sizes = {{
      {.string_id = kQuickText, .user_data = 4},
      {.string_id = kThoroughText, .user_data = 64},
  }};
  uint16_t choice = 0;
  if (IsError(popups->PostMenu(driver->forms, kMemoryCheckText, kHowMuchText, sizes.data(), sizes.size(), &choice)))
    return;
  ShowMessage(setup, kMemoryCheckText, CheckMegabytes(*popups, sizes[choice].user_data));
}

void EditAssetTag(SetupAccessProtocol& setup) {
  const Text stored = TextFromBytes(kAssetTag.Read().value_or(Bytes()));
  std::array<char16_t, kLongestTag + 1> tag = {};
  CopyTerminated(tag, stored);
  if (IsError(setup.InputTextBox(driver->forms, kAssetTagText, kEnterTagText, tag.data(), kLongestTag))) return;
  if (tag.data() != stored && IsError(kAssetTag.Write(TextBytes(tag.data())))) {
    ShowMessage(setup, kAssetTagText, kTagNotStoredText);
  }
}

// The change is one like the user's own: it is listed before a save, and lost without one.
void RemoveBootDelay(SetupAccessProtocol& setup) {
  if (!ShowMessage(setup, kBootDelayText, kRemoveDelayQuestionText, MessageBoxType::kYesNo)) return;
  void* timeout = nullptr;
  uint64_t size = 0;
  if (IsError(setup.GetCachedVariable(u"Timeout", &uefi::kGlobalVariableGuid, &timeout, &size))) return;
  std::fill_n(static_cast<std::byte*>(timeout), size, std::byte{0});
}

Status EFIAPI Callback(uefi::HiiConfigAccessProtocol*, uefi::BrowserAction action, uefi::QuestionId question, uint8_t,
                       void*, uefi::BrowserActionRequest*) {
  auto* setup = uefi::LocateProtocol<SetupAccessProtocol>();
  if (action != uefi::BrowserAction::kChanging || setup == nullptr) return Status::kUnsupported;
  if (question == kCheckMemory) CheckMemory(*setup);
  if (question == kEditAssetTag) EditAssetTag(*setup);
  if (question == kRemoveDelay) RemoveBootDelay(*setup);
  return Status::kSuccess;
}

// The page has no settings of its own.
Status EFIAPI ExtractConfig(uefi::HiiConfigAccessProtocol*, const char16_t*, const char16_t**, char16_t**) {
  return Status::kNotFound;
}
Status EFIAPI RouteConfig(uefi::HiiConfigAccessProtocol*, const char16_t*, const char16_t**) {
  return Status::kNotFound;
}

Status PublishForms() {
  auto* database = uefi::LocateProtocol<uefi::HiiDatabaseProtocol>();
  if (database == nullptr) return Status::kNotFound;

  driver->config_access = {ExtractConfig, RouteConfig, Callback};
  driver->path.Append(uefi::HardwareVendorNode{kFormSetGuid});
  driver->installed_path =
      TRY(uefi::InstalledProtocol::Install(const_cast<uefi::DevicePathProtocol*>(driver->path.raw())));
  const uefi::Handle handle = driver->installed_path.handle();
  driver->installed_config_access = TRY(uefi::InstalledProtocol::Install(&driver->config_access, handle));

  const auto* packages = reinterpret_cast<const uefi::PackageListHeader*>(kPackageList.data());
  return database->NewPackageList(database, packages, handle, &driver->forms);
}

}  // namespace

Status StartSampleDriver() {
  const Status status = PublishForms();
  if (IsError(status)) driver.Reset();
  return status;
}

}  // namespace board
