#include "engine/variables/defaults.h"

#include "engine/database/database.h"
#include "engine/startup/hooks.h"
#include "engine/variables/nvar_store.h"
#include "engine/variables/orders.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/variable.h"

namespace engine {
namespace {

constexpr Guid kDefaultStoresGuid = "4599D26F-1A11-49B8-B91F-858745CFF824"_guid;

// The language as it was stored when the defaults were last loaded: what loading the previous values goes back to.
struct SavedLanguage {
  Bytes value;
};

Bytes& SavedLanguageBytes() { return StateOf<Lifetime::kBoot, SavedLanguage>().value; }

Bytes ReadOrEmpty(TextView name, const Guid& guid) { return uefi::GetVariableAlloc(name, guid).value_or({}); }

bool HasDefault(const ControlRecord& control) {
  return !control.standard_default.empty() && IsQuestion(control.opcode.op()) && !IsConvertedVariable(control.variable);
}

void ApplyControlDefaults(const ControlRecord& control) {
  Discard(WriteCacheSlice(ManufacturingDefaults(), control.variable, control.offset, control.manufacturing_default));
  Discard(WriteCacheSlice(StandardDefaults(), control.variable, control.offset, control.standard_default));
}

void ApplyNvarDefault(const VariableRecord& record, const NvarStore& store, CacheArray& defaults) {
  const auto found = store.NvarGetVariable(record.name, record.guid);
  if (!found || record.private_storage) return;
  // Loading defaults never changes the passwords.
  const bool has_passwords =
      record.index == kPasswordVariable && CacheEntry(defaults, record.index).size() > kPasswordFieldsSize;
  const size_t kept = has_passwords ? kPasswordFieldsSize : 0;
  if (found->size() > kept) Discard(WriteCacheSlice(defaults, record.index, kept, found->subspan(kept)));
}

void ApplyNvarDefaults(TextView image_name, CacheArray& defaults) {
  const Bytes image = ReadOrEmpty(image_name, kDefaultStoresGuid);
  const NvarStore store(image);
  for (const VariableRecord& record : VariableList()) ApplyNvarDefault(record, store, defaults);
}

void LoadDefaultsFromNvar() {
  CacheArray stored = ReadVariableSnapshot();
  StandardDefaults() = stored;
  ManufacturingDefaults() = std::move(stored);
  for (const auto& control : LiveControls()) {
    if (HasDefault(*control)) ApplyControlDefaults(*control);
  }
  ApplyNvarDefaults(u"StdDefaults", StandardDefaults());
  ApplyNvarDefaults(u"MfgDefaults", ManufacturingDefaults());
}

// The orders have no manufacturing default.
void SetDefaultOrder(VariableIndex index, Bytes order) {
  if (GetVariableRecord(index) == nullptr) return;
  CacheEntry(StandardDefaults(), index) = std::move(order);
  CacheEntry(ManufacturingDefaults(), index).clear();
}

// A default becomes the current value only where there was none: `known_sizes` tells how far each variable had one.
void ApplyDynamicControlDefaults(const PageRecord& page, const std::vector<size_t>& known_sizes) {
  for (const auto& control : page.controls()) {
    if (!HasDefault(*control)) continue;
    ApplyControlDefaults(*control);
    if (control->offset < known_sizes[control->variable]) continue;
    Discard(WriteCacheSlice(VariableCache(), control->variable, control->offset, control->standard_default));
  }
}

}  // namespace

void LoadDefaults() {
  LoadDefaultsFromNvar();
  SavedLanguageBytes() = GetVariableByIndex(kLanguageVariable);
  SetDefaultOrder(kBootOrderVariable, ReadOrEmpty(u"DefaultBootOrder", kDefaultBootOrderGuid));
  SetDefaultOrder(kDriverOrderVariable, ReadOrEmpty(u"DefaultDriverOrder", kDefaultDriverOrderGuid));
  SetDefaultOrder(kLegacyDevOrderVariable,
                  MatchDefaultLegacyDevOrder(ReadOrEmpty(u"DefaultLegacyDevOrder", kDefaultLegacyDevOrderGuid)));
  CallHooks(kHookDefaultBootOrder);
}

const Bytes& SavedLanguageValue() { return SavedLanguageBytes(); }

void GrowVariableCaches(HiiHandle form_set) {
  std::vector<size_t> known_sizes;
  for (const VariableRecord& record : VariableList()) {
    if (record.hii_handle == form_set && CacheEntry(VariableCache(), record.index).empty()) {
      const Bytes stored = GetVariableByIndex(record.index);
      for (CacheArray* cache : {&VariableCache(), &StandardDefaults(), &ManufacturingDefaults()}) {
        CacheEntry(*cache, record.index) = stored;
      }
    }
    known_sizes.push_back(CacheEntry(VariableCache(), record.index).size());
  }
  for (const auto& page : PageList()) {
    if (page->hii_handle == form_set) ApplyDynamicControlDefaults(*page, known_sizes);
  }
}

}  // namespace engine
