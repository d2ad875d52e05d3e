#include "engine/database/variable_stores.h"

#include <algorithm>

#include "engine/database/questions.h"
#include "engine/hii/languages.h"
#include "engine/hii/strings.h"
#include "engine/variables/cache.h"

namespace engine {
namespace {

using ifr::Op;

constexpr uefi::VarStoreId kNoStore = 0;
constexpr size_t kMaxPrivateStorage = 1 << 20;

Text StoreName(ByteSpan ascii) {
  const std::string_view name = AsciiView(ascii);
  return Widen(name.substr(0, name.find('\0')));
}

VariableRecord ReadStore(Opcode opcode) {
  if (opcode.op() == Op::kVarStoreNameValue) {
    const auto store = opcode.As<ifr::VarStoreNameValue>();
    return {.guid = store.guid, .name = {}, .store_id = store.id, .name_value_store = true};
  }
  if (opcode.op() == Op::kVarStoreEfi) {
    const auto store = opcode.As<ifr::VarStoreEfi>();
    return {.guid = store.guid,
            .name = StoreName(opcode.BytesFrom(sizeof(store))),
            .attributes = store.attributes != 0 ? store.attributes : VariableRecord::kDefaultAttributes,
            .store_id = store.id,
            .size = store.size,
            .efi_store = true};
  }
  const auto store = opcode.As<ifr::VarStore>();
  return {
      .guid = store.guid, .name = StoreName(opcode.BytesFrom(sizeof(store))), .store_id = store.id, .size = store.size};
}

bool IsSameStore(const VariableRecord& record, const VariableRecord& declared) {
  if (record.private_storage || record.guid != declared.guid || record.name != declared.name) return false;
  if (record.name_value_store != declared.name_value_store) return false;
  if (record.hii_handle == declared.hii_handle) return true;
  // A UEFI variable is the same one whoever declares it, but two drivers' own storages may share a name.
  if (record.index != kSetupVariable && IsPlainVariable(record)) return true;
  return record.hii_handle == nullptr && record.size == declared.size;
}

// The setup data may have a variable for the questions of a form set that name no store.
const VariableRecord* FindSetupVariable(const Guid& form_set) {
  const auto& variables = Database().blob.variables;
  const auto found = std::ranges::find_if(variables, [&](const VariableRecord& record) {
    return record.guid == form_set && (record.name == u"Setup" || record.name == u"setup");
  });
  return found != variables.end() ? &*found : nullptr;
}

// A reference's value and the platform's clocks are not kept in the store that the question names.
bool UsesItsStore(Opcode question) {
  return question.op() != Op::kRef && GetClockStorage(question) == ifr::ClockStorage::kVariable;
}

size_t RoomNeeded(const ControlRecord& control) {
  return std::max(GetStorageWidth(control), control.standard_default.size());
}

}  // namespace

void VariableStores::AddVariableStore(Opcode store) {
  VarStoreBinding binding{ReadStore(store), std::nullopt};
  binding.declared.hii_handle = form_set_.hii_handle;
  const bool named_by_questions = binding.declared.name.empty() && store.op() != Op::kVarStore;
  if (!named_by_questions) binding.variable = ClaimVariable(binding.declared).index;
  bindings_.push_back(std::move(binding));
}

bool VariableStores::VarStoreToVariable(FormId form, ControlRecord& control) {
  if (!UsesItsStore(control.opcode)) return GivePrivateStorage(form, control);

  const auto question = control.opcode.As<ifr::Question>();
  const auto binding = std::ranges::find_if(
      bindings_, [&](const VarStoreBinding& candidate) { return candidate.declared.store_id == question.store; });
  if (binding == bindings_.end()) return BindToSetupVariable(control) || GivePrivateStorage(form, control);
  if (!binding->variable) return BindNamedValue(binding->declared, control) || GivePrivateStorage(form, control);

  control.variable = *binding->variable;
  control.offset = GetQuestionOffset(control.opcode, binding->declared);
  return true;
}

bool VariableStores::KeepPrebuiltVariable(FormId form, ControlRecord& control) {
  const auto question = control.opcode.As<ifr::Question>();
  VariableRecord* record = GetVariableRecord(control.variable);
  if (record == nullptr || !UsesItsStore(control.opcode)) return GivePrivateStorage(form, control);
  if (question.store == kNoStore) return BindToSetupVariable(control) || GivePrivateStorage(form, control);

  if (record->hii_handle == nullptr) record->hii_handle = form_set_.hii_handle;
  control.offset = GetQuestionOffset(control.opcode, *record);
  return true;
}

VariableRecord& VariableStores::ClaimVariable(const VariableRecord& declared) {
  for (VariableRecord& record : VariableList()) {
    if (!IsSameStore(record, declared)) continue;
    record.hii_handle = declared.hii_handle;
    record.store_id = declared.store_id;
    record.name_id = declared.name_id;
    record.size = declared.size;
    record.efi_store = declared.efi_store;
    return record;
  }
  return AppendVariableRecord(declared);
}

bool VariableStores::BindNamedValue(const VariableRecord& store, ControlRecord& control) {
  VariableRecord value = store;
  value.name_id = control.opcode.As<ifr::Question>().store_info;
  // The driver knows the value by one name, whatever language is in use.
  value.name = GetHiiString(form_set_.hii_handle, value.name_id, kDefaultLanguage).value_or(Text());
  value.size = RoomNeeded(control);
  if (value.name.empty() || value.size == 0) return false;
  control.variable = ClaimVariable(value).index;
  control.offset = 0;
  return true;
}

bool VariableStores::BindToSetupVariable(ControlRecord& control) const {
  const auto question = control.opcode.As<ifr::Question>();
  const VariableRecord* setup = question.store == kNoStore ? FindSetupVariable(form_set_.id.guid) : nullptr;
  if (setup == nullptr || question.store_info + RoomNeeded(control) > setup->size) return false;
  control.variable = setup->index;
  control.offset = question.store_info;
  return true;
}

bool VariableStores::GivePrivateStorage(FormId form, ControlRecord& control) {
  VariableRecord& storage = PrivateVariable();
  control.variable = storage.index;
  control.offset = 0;
  const size_t room = RoomNeeded(control);
  if (room == 0) return true;

  auto& slots = form_set_.private_slots;
  const uint64_t key = uint64_t{control.question_id} << 48 | uint64_t{form} << 32 | room;
  auto slot = std::ranges::lower_bound(slots, key, {}, &PrivateSlot::key);
  if (slot == slots.end() || slot->key != key || control.question_id == 0) {
    if (room > kMaxPrivateStorage - storage.size) return false;
    slot = slots.insert(slot, {key, storage.size});
    storage.size += room;
  }
  control.offset = slot->offset;
  return true;
}

// One variable for the whole form set, since the number of variables is limited.
VariableRecord& VariableStores::PrivateVariable() {
  if (private_variable_ != nullptr) return *private_variable_;
  const auto find = [](HiiHandle owner) -> VariableRecord* {
    for (VariableRecord& record : VariableList()) {
      if (record.private_storage && record.hii_handle == owner) return &record;
    }
    return nullptr;
  };
  private_variable_ = find(form_set_.hii_handle);
  if (private_variable_ == nullptr) private_variable_ = find(nullptr);
  if (private_variable_ == nullptr) {
    private_variable_ =
        &AppendVariableRecord({.name = {}, .never_written = true, .memory_only = true, .private_storage = true});
  }
  private_variable_->hii_handle = form_set_.hii_handle;
  return *private_variable_;
}

void ReleaseVariables(FormSetEntry& form_set) {
  form_set.private_slots.clear();
  for (VariableRecord& record : VariableList()) {
    if (record.hii_handle != form_set.hii_handle) continue;
    record.hii_handle = nullptr;
    if (record.private_storage) record.size = 0;
    if (IsPlainVariable(record)) continue;
    for (CacheArray* cache : {&VariableCache(), &StandardDefaults(), &ManufacturingDefaults()}) {
      if (record.index < cache->size()) (*cache)[record.index].clear();
    }
  }
}

}  // namespace engine
