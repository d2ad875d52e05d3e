#include "frontend/setup_access.h"

#include <utility>
#include <vector>

#include "boot/post/post_service.h"
#include "boot/setup/reloading.h"
#include "engine/database/database.h"
#include "engine/hii/strings.h"
#include "frontend/dialogs/popups.h"
#include "frontend/front_end.h"
#include "frontend/storage/user_profile.h"
#include "frontend/tree/navigation.h"
#include "gui/widgets/value_edit_box.h"
#include "platform/base/byte_writer.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocols.h"
#include "strings/dialogs.h"

namespace frontend {
namespace {

using uefi::SetupAccessProtocol;

// The protocol outlives the cache and the pages, which go when setup is left.
bool HasCache() { return FrontEndActive() && !engine::VariableCache().empty(); }

Bytes& CachedValueOf(const engine::VariableRecord& variable) {
  return engine::CacheEntry(engine::VariableCache(), variable.index);
}

struct PublishedTables {
  std::vector<uefi::CachedValue> values;
  Bytes variables;
};

uefi::SetupVariableRecord PublishedRecord(const engine::VariableRecord& variable) {
  using Record = uefi::SetupVariableRecord;
  Record record = {
      .guid = variable.guid,
      .attributes = variable.attributes,
      .store_id = variable.store_id,
      .flags = (variable.never_written ? Record::kNeverWritten : 0) | (variable.memory_only ? Record::kMemoryOnly : 0) |
               (variable.efi_store ? Record::kEfiStore : 0) | (variable.name_value_store ? Record::kNameValueStore : 0),
      .name_id = variable.name_id,
      .hii_handle = reinterpret_cast<uintptr_t>(variable.hii_handle),
      .size = static_cast<uint16_t>(variable.size),
  };
  CopyTerminated(record.name, variable.name);
  return record;
}

// In the setup data's own layout, which other drivers know.
Status EFIAPI GetSetupTables(uefi::SetupTables* tables) {
  if (tables == nullptr) return Status::kInvalidParameter;
  if (!HasCache()) return Status::kNotFound;
  auto& [values, variables] = StateOf<Lifetime::kRun, PublishedTables>();
  const auto& records = engine::VariableList();
  values.clear();
  for (const engine::VariableRecord& variable : records) {
    Bytes& value = CachedValueOf(variable);
    values.push_back({value.data(), value.size()});
  }
  ByteWriter list;
  const auto count = static_cast<uint32_t>(records.size());
  // The records are aligned for a caller that reads them in place.
  const auto first = static_cast<uint32_t>(AlignUp(sizeof(uint32_t) * (count + 1), alignof(uefi::SetupVariableRecord)));
  list.Write(count);
  for (uint32_t i = 0; i < count; ++i) list.Write<uint32_t>(first + i * sizeof(uefi::SetupVariableRecord));
  list.Align(alignof(uefi::SetupVariableRecord));
  for (const engine::VariableRecord& variable : records) list.Write(PublishedRecord(variable));
  variables = list.Finish();
  *tables = {values.data(), reinterpret_cast<const uefi::SetupVariableList*>(variables.data())};
  return Status::kSuccess;
}

Status EFIAPI SetVariableByIndex(uint32_t index, const void* data, uint64_t size) {
  if (data == nullptr || size == 0) return Status::kInvalidParameter;
  if (!HasCache()) return Status::kNotFound;
  return engine::SetVariableByIndex(index, ByteSpan(static_cast<const std::byte*>(data), size));
}

void* EFIAPI GetVariableByIndex(uint32_t index, uint64_t* size) {
  const Bytes value = HasCache() ? engine::GetVariableByIndex(index) : Bytes();
  uefi::PoolPtr<std::byte> copy = value.empty() ? nullptr : uefi::CopyToPool(value);
  if (size != nullptr) *size = copy ? value.size() : 0;
  return copy.release();
}

uint8_t EFIAPI ShowMessageBoxByIds(const uefi::MessageBoxDesc* desc, MessageBoxType type) {
  if (desc == nullptr || !FrontEndActive()) return SetupAccessProtocol::kMessageBoxFailed;
  const bool own = desc->strings == nullptr || desc->strings == uefi::MessageBoxDesc::OwnStrings();
  const uefi::HiiHandle strings = own ? engine::EngineHiiHandle() : desc->strings;
  const Text title = engine::GetHiiStringBestLanguage(strings, desc->title).value_or(Text());
  const Text message = engine::GetHiiStringBestLanguage(strings, desc->message).value_or(Text());
  uint8_t result = 0;
  const Status status = boot::PostService().PostMessageBox(title.c_str(), message.c_str(), type, &result);
  return IsError(status) ? SetupAccessProtocol::kMessageBoxFailed : result;
}

Status EFIAPI GetCachedVariableEntry(const char16_t* name, const Guid* guid, void** buffer, uint64_t* size) {
  if (name == nullptr || guid == nullptr || buffer == nullptr || size == nullptr) return Status::kInvalidParameter;
  const MutableByteSpan value = TRY(GetCachedVariable(name, *guid));
  *buffer = value.data();
  *size = value.size();
  return Status::kSuccess;
}

uint64_t EFIAPI GetTextCommitFlags() { return gui::TextCommitFlags(); }

Status EFIAPI Reserved() { return Status::kSuccess; }

Status EFIAPI InputTextBox(uefi::HiiHandle strings, uefi::StringId title, uefi::StringId message, char16_t* buffer,
                           uint16_t max_length) {
  if (buffer == nullptr) return Status::kInvalidParameter;
  if (!FrontEndActive()) return Status::kNotReady;
  const auto text_of = [strings](uefi::StringId id, uefi::StringId usual) {
    return strings != nullptr ? engine::GetHiiString(strings, id).value_or(Text()) : engine::EngineString(usual);
  };
  const std::span<char16_t> room(buffer, max_length + size_t{1});
  const std::optional<Text> typed =
      ShowInputTextBox(text_of(title, str::kEditBoxTitle), text_of(message, str::kEditBoxPrompt), max_length,
                       TextFromBytes(std::as_bytes(room)));
  if (typed) CopyTerminated(room, *typed);
  return Status::kSuccess;
}

Status EFIAPI LaunchUserProfileEntry(uefi::ProfileCallback callback) {
  if (callback == nullptr) return Status::kInvalidParameter;
  return HasCache() ? LaunchUserProfile(callback) : Status::kNotReady;
}

Status EFIAPI LoadStandardDefaults() {
  if (!HasCache()) return Status::kNotReady;
  boot::LoadDefaultValues(engine::StandardDefaults());
  RefreshAllPageTexts();
  return Status::kSuccess;
}

constinit SetupAccessProtocol setup_access = {
    .GetSetupTables = GetSetupTables,
    .SetVariableByIndex = SetVariableByIndex,
    .GetVariableByIndex = GetVariableByIndex,
    .ShowMessageBoxByIds = ShowMessageBoxByIds,
    .GetCachedVariable = GetCachedVariableEntry,
    .GetTextCommitFlags = GetTextCommitFlags,
    .Reserved = Reserved,
    .InputTextBox = InputTextBox,
    .LaunchUserProfile = LaunchUserProfileEntry,
    .LoadStandardDefaults = LoadStandardDefaults,
};

}  // namespace

Status InstallSetupAccessProtocol() {
  uefi::Handle driver = uefi::ImageHandle();
  if (uefi::HandleProtocol<SetupAccessProtocol>(driver) != nullptr) return Status::kSuccess;
  TRY(uefi::InstallProtocol(driver, setup_access));
  uefi::SignalProtocolEvent(uefi::kSetupAccessReadyGuid);
  return Status::kSuccess;
}

Result<MutableByteSpan> GetCachedVariable(TextView name, const Guid& guid) {
  if (!HasCache()) return Status::kNotFound;
  for (const engine::VariableRecord& variable : engine::VariableList()) {
    if (variable.name == name && variable.guid == guid) return MutableByteSpan(CachedValueOf(variable));
  }
  return Status::kNotFound;
}

}  // namespace frontend
