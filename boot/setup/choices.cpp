#include "boot/setup/choices.h"

#include <algorithm>

#include "boot/options/boot_entries.h"
#include "boot/options/legacy_groups.h"
#include "boot/state.h"
#include "engine/database/special_controls.h"
#include "engine/hii/languages.h"
#include "engine/hii/strings.h"
#include "engine/variables/cache.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/legacy_bios.h"
#include "strings/boot.h"
#include "strings/common.h"

namespace boot {
namespace {

using engine::ControlRecord;
using engine::SpecialKind;

struct ChoiceName {
  uefi::HiiHandle handle;
  Text text;
  uefi::StringId id;
};

struct CopiedString {
  uefi::HiiHandle from;
  uefi::StringId id;
  uefi::StringId copy;
};

// What was added to the string packages, which keep it for the rest of the boot.
struct AddedStrings {
  std::vector<ChoiceName> choice_names;
  std::vector<CopiedString> copies;
};
AddedStrings& Added() { return StateOf<Lifetime::kBoot, AddedStrings>(); }

// A string can never be taken out of its package and pages are built again and again, so each name is added only once.
// A name reads alike in every language.
uefi::StringId GetChoiceNameId(uefi::HiiHandle handle, const Text& text) {
  std::vector<ChoiceName>& names = Added().choice_names;
  const auto known = std::ranges::find_if(names, [&](const ChoiceName& name) {
    // The package behind a handle may have been replaced.
    return name.handle == handle && name.text == text && engine::GetHiiString(handle, name.id) == text;
  });
  if (known != names.end()) return known->id;
  return names.emplace_back(ChoiceName{handle, text, engine::AddSameStringAllLanguagesSoon(handle, text)}).id;
}

void AddChoice(ControlRecord& control, uefi::StringId name, uint64_t value) {
  if (!control.choices) control.choices.emplace();
  control.choices->push_back({name, value});
}

void AddChoice(ControlRecord& control, const Text& name, uint64_t value) {
  AddChoice(control, GetChoiceNameId(control.hii_handle, name), value);
}

// A string of another package in the driver's own, copied once as names are added, while it still reads alike.
uefi::StringId CopyToOwnPackage(uefi::HiiHandle from, uefi::StringId id) {
  if (id == 0) return 0;
  const uefi::HiiHandle own = engine::EngineHiiHandle();
  const std::optional<Text> text = engine::GetHiiString(from, id);
  std::vector<CopiedString>& copies = Added().copies;
  const auto known = std::ranges::find_if(copies, [&](const CopiedString& copied) {
    return copied.from == from && copied.id == id && engine::GetHiiString(own, copied.copy) == text;
  });
  if (known != copies.end()) return known->copy;
  return copies.emplace_back(CopiedString{from, id, engine::CopyStringSoon(from, id, own)}).copy;
}

void BuildOrderChoices(ControlRecord& control, const OptionList& list) {
  for (const BootOptionRecord& option : list.options) AddChoice(control, GetBootOptionName(option), option.number);
  AddChoice(control, engine::EngineString(str::kDisabled), list.placeholder);
}

void BuildDeletionChoices(ControlRecord& control, const OptionList& list) {
  control.offset = 0;
  Discard(engine::SetVariableSliceQuiet(control.variable, control.offset, BytesOf(list.placeholder)));
  AddChoice(control, u" ", list.placeholder);
  for (const BootOptionRecord& option : list.options) {
    if (!option.legacy()) AddChoice(control, option.description, option.number);
  }
}

void BuildLegacyDeviceChoices(ControlRecord& control) {
  const BootOptionRecord* group = CurrentLegacyGroup();
  if (!group) return;
  control.offset += group->group_offset + kLegacyGroupHeaderSize;
  for (const LegacyDeviceEntry& device : group->devices) AddChoice(control, device.name, device.bbs_index);
  AddChoice(control, engine::EngineString(str::kDisabled), BootPlaceholder());
}

// The names are the driver's own strings, and so the chooser's prompt and help become: its strings are all looked up
// there.
void BuildLanguageChoices(ControlRecord& control) {
  const uefi::HiiHandle own = engine::EngineHiiHandle();
  std::vector<engine::Language>& languages = engine::LanguageList();
  for (size_t i = 0; i < languages.size(); ++i) {
    engine::Language& language = languages[i];
    // Set in every language as the list was loaded: only a name that no longer reads so is set again.
    if (engine::GetHiiString(own, language.name_id) != language.name) {
      const uefi::StringId set = engine::SetHiiStringAllLanguages(own, language.name_id, language.name);
      if (set != engine::kNoString) language.name_id = set;
    }
    AddChoice(control, language.name_id, i);
  }
  control.prompt = CopyToOwnPackage(control.hii_handle, control.prompt);
  control.help = CopyToOwnPackage(control.hii_handle, control.help);
  control.hii_handle = own;
}

}  // namespace

void BuildRunTimeChoices(ControlRecord& clone) {
  const auto condition = engine::FindConditionQuestion(clone);
  if (!condition || clone.type != engine::ControlType::kOneOf) return;
  clone.choices.reset();
  clone.offset = condition->value * sizeof(uint16_t);
  switch (condition->record->kind) {
    case SpecialKind::kBootOptions:
      if (clone.variable == engine::kBootOrderVariable) BuildOrderChoices(clone, BootOptions());
      if (clone.variable == engine::kDeleteBootOptionVariable) BuildDeletionChoices(clone, BootOptions());
      return;
    case SpecialKind::kDriverOptions:
      if (clone.variable == engine::kDriverOrderVariable) BuildOrderChoices(clone, DriverOptions());
      if (clone.variable == engine::kDeleteDriverOptionVariable) BuildDeletionChoices(clone, DriverOptions());
      return;
    case SpecialKind::kLegacyGroups:
      return BuildLegacyDeviceChoices(clone);
    case SpecialKind::kLanguages:
      return BuildLanguageChoices(clone);
    default:
      return;
  }
}

void SelectLegacyGroup(size_t position) {
  if (const BootOptionRecord* group = FindLegacyGroup(position)) SetCurrentLegacyGroup(*group);
}

const BootOptionRecord* FindLegacyGroup(size_t position) {
  for (const BootOptionRecord& option : BootOptions().options) {
    if (!option.legacy() || (option.hidden() && State().hide_hidden_options)) continue;
    if (position-- == 0) return &option;
  }
  return nullptr;
}

uefi::StringId LegacyGroupTitle(const BootOptionRecord& group) {
  using uefi::BbsType;
  // Some modules file their USB sticks under hard disks.
  constexpr TextView kUsbGroupName = u"USB";
  switch (static_cast<BbsType>(LegacyDeviceType(group.path).value_or(0))) {
    case BbsType::kFloppy:
      return str::kFloppyBbsPriorities;
    case BbsType::kHardDisk:
      return group.description == kUsbGroupName ? str::kUsbBbsPriorities : str::kHardDriveBbsPriorities;
    case BbsType::kCdRom:
      return str::kCdDvdBbsPriorities;
    case BbsType::kPcmcia:
      return str::kPcmciaBbsPriorities;
    case BbsType::kUsb:
      return str::kUsbBbsPriorities;
    case BbsType::kNetwork:
      return str::kNetworkBbsPriorities;
    case BbsType::kBootVector:
      return str::kBevBbsPriorities;
    default:
      return str::kUnknownBbsPriorities;
  }
}

void PublishLegacyGroupSize() {
  if (const BootOptionRecord* group = CurrentLegacyGroup()) {
    Discard(engine::SetVariableValue(engine::kLegacyGroupVariable, 0, static_cast<uint16_t>(group->devices.size())));
  }
}

}  // namespace boot
