#include "frontend/pages/favourites/favourite_list.h"

#include <algorithm>

#include "engine/database/database.h"
#include "engine/database/special_controls.h"
#include "frontend/forms.h"
#include "frontend/storage/settings.h"
#include "platform/base/byte_reader.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/variable.h"

namespace frontend {
namespace {

constexpr Guid kFavouritesGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;
constexpr TextView kFavouritesName = u"MyFav";
constexpr uint32_t kFavouritesAttributes = uefi::kPersistentPublic;
// 1 after "Delete All": no favourites are offered again.
constexpr TextView kDeletedAllName = u"CheckFavDelAll";
constexpr uint32_t kDeletedAllAttributes = uefi::kPersistentPrivate;

// As it is stored.
struct [[gnu::packed]] FavouriteRecord {
  uint16_t key;
  uint16_t second_key;
  uint16_t form_id;
};
static_assert(sizeof(FavouriteRecord) == 6);

struct DefaultFavourite {
  uefi::StringId prompt;
  engine::FormId form;
};

namespace prompt = uefi::board_setup::prompt;

// By the prompts that the board's forms pin for them.
constexpr DefaultFavourite kDefaultFavourites[] = {
    {prompt::kOverclockTuner, form::kTuning},
    {prompt::kMemoryFrequency, form::kTuning},
    {prompt::kCpuCoreVoltage, form::kTuning},
    {prompt::kCpuOffsetModeSign, form::kTuning},
    {prompt::kCpuCoreVoltageOverride, form::kTuning},
    {prompt::kCpuCoreVoltageOffset, form::kTuning},
    {prompt::kCpuCurrentCapability, form::kTuning},
    {prompt::kDramVoltage, form::kTuning},
    {prompt::kSataMode, form::kSataConfiguration},
    {prompt::kCpuConfiguration, form::kAdvanced},
    {prompt::kOnboardDevices, form::kAdvanced},
    {prompt::kFastBoot, form::kBoot},
    {prompt::kPostDelayTime, form::kBoot},
    {prompt::kCompatibilitySupport, form::kBoot},
    {prompt::kBootLogoDisplay, form::kBootConfiguration},
    {prompt::kSetupMode, form::kBootConfiguration},
};

enum class DefaultsState : uint8_t { kUndecided, kOffered, kStoredListFound };

// For the whole boot: leaving setup and entering again keeps the edits until they are saved.
struct FavouriteState {
  std::vector<ControlKey> list;
  bool loaded = false;
  bool changed = false;
  DefaultsState defaults = DefaultsState::kUndecided;
};

FavouriteState& State() { return StateOf<Lifetime::kBoot, FavouriteState>(); }

void NoteDeletedAll(bool deleted) {
  const uint8_t value = deleted ? 1 : 0;
  Discard(uefi::SetVariable(kDeletedAllName, kFavouritesGuid, kDeletedAllAttributes, BytesOf(value)));
}

std::vector<ControlKey> ReadStoredFavourites() {
  const Bytes stored = uefi::GetVariableAlloc(kFavouritesName, kFavouritesGuid).value_or(Bytes());
  ByteReader in(stored);
  std::vector<ControlKey> list;
  while (const Result<FavouriteRecord> record = in.Read<FavouriteRecord>()) {
    list.push_back({record->key, record->second_key, record->form_id});
  }
  return list;
}

bool Contains(ControlKey favourite) { return std::ranges::count(State().list, favourite) > 0; }

// Of the board's form set, or of a page that the setup data makes.
bool IsListedPage(const engine::PageRecord& page) {
  return page.IsLive() && (page.form_set.guid == engine::kBoardFormSetGuid || page.form_set.guid == Guid{});
}

void AppendDefaults(bool forced) {
  FavouriteState& favourites = State();
  if (!forced) {
    if (favourites.defaults == DefaultsState::kUndecided) {
      const bool stored = static_cast<bool>(uefi::GetVariableAlloc(kFavouritesName, kFavouritesGuid));
      favourites.defaults = stored ? DefaultsState::kStoredListFound : DefaultsState::kOffered;
      if (!stored) favourites.list.clear();
    }
    if (favourites.defaults == DefaultsState::kStoredListFound) return;
  }
  for (const Ref<engine::PageRecord>& page : engine::PageList()) {
    if (!IsListedPage(*page) || page->form_id == kRootForm || page->form_id == kInternalForm) continue;
    for (const Ref<engine::ControlRecord>& control : page->controls()) {
      if (engine::GetConditionValue(*control) == engine::kRepeatedGroup) continue;
      const bool offered = std::ranges::any_of(kDefaultFavourites, [&](const DefaultFavourite& entry) {
        return entry.form == page->form_id && entry.prompt == control->prompt;
      });
      const ControlKey key{control->question_id, control->second_key, page->form_id};
      // A second entry in the same boot finds them there already.
      if (offered && !Contains(key)) favourites.list.push_back(key);
    }
  }
}

engine::ControlRecord* FindFavouriteControl(ControlKey key) {
  for (const Ref<engine::PageRecord>& page : engine::PageList()) {
    if (!IsListedPage(*page) || page->form_id != key.form_id) continue;
    for (const Ref<engine::ControlRecord>& control : page->controls()) {
      if (control->question_id == key.key && control->second_key == key.second_key) return control.get();
    }
  }
  return nullptr;
}

}  // namespace

void AddDefaultFavourites() {
  const Result<uint8_t> deleted_all = uefi::GetVariableAs<uint8_t>(kDeletedAllName, kFavouritesGuid);
  if (deleted_all.value_or(0) == 0) AppendDefaults(/*forced=*/false);
}

void LoadFavourites() {
  FavouriteState& favourites = State();
  if (!std::exchange(favourites.loaded, true) && favourites.defaults != DefaultsState::kOffered) {
    favourites.list = ReadStoredFavourites();
  }
  favourites.changed = true;
  TakePartInSettings(SettingsMoment::kWrittenReviewed, [] { Discard(SaveFavourites()); });
}

const std::vector<ControlKey>& Favourites() { return State().list; }

std::vector<Ref<engine::ControlRecord>> FavouriteControls() {
  std::vector<Ref<engine::ControlRecord>> controls;
  for (const ControlKey& key : State().list) {
    engine::ControlRecord* control = FindFavouriteControl(key);
    if (control != nullptr && engine::GetConditionValue(*control) != engine::kRepeatedGroup) {
      controls.emplace_back(control);
    }
  }
  return controls;
}

bool AddFavourite(ControlKey favourite) {
  if (Contains(favourite)) return false;
  State().list.push_back(favourite);
  State().changed = true;
  NoteDeletedAll(false);
  return true;
}

bool RemoveFavourite(ControlKey favourite) {
  if (std::erase(State().list, favourite) == 0) return false;
  State().changed = true;
  return true;
}

void DeleteAllFavourites() {
  NoteDeletedAll(true);
  State().list.clear();
  State().changed = true;
}

void RecoverDefaultFavourites() {
  DeleteAllFavourites();
  AppendDefaults(/*forced=*/true);
  NoteDeletedAll(false);
}

bool& FavouritesChanged() { return State().changed; }

Status SaveFavourites() {
  if (!State().loaded) return Status::kSuccess;
  // An empty list leaves no "MyFav", which would bring the defaults back at the next boot.
  if (State().list.empty()) NoteDeletedAll(true);
  std::vector<FavouriteRecord> records;
  for (const ControlKey& key : State().list) records.push_back({key.key, key.second_key, key.form_id});
  const Status status =
      uefi::SetVariable(kFavouritesName, kFavouritesGuid, kFavouritesAttributes, std::as_bytes(std::span(records)));
  // Writing nothing deletes the variable, and there may have been none.
  return records.empty() && status == Status::kNotFound ? Status::kSuccess : status;
}

}  // namespace frontend
