/*
 * Builds the smallest setup data that the engine can be started with and installs it together with
 * the generated strings. The blob is made afresh for each machine, so a test can take one, add to
 * it and install its own. The setup database is no member of the machine, which is why the
 * destructor has to free it.
 */
#include "tests/host/support/engine_machine.h"

#include "engine/database/build.h"
#include "engine/hii/strings.h"
#include "platform/base/format.h"
#include "tests/host/support/test_files.h"

namespace support {

engine::SetupDataBlob BareSetupData() {
  constexpr engine::VariableIndex kFixedVariables = 55;
  engine::SetupDataBlob blob;
  blob.pages.emplace_back();
  // A variable's index is also its place in the vector, and the naming below relies on that. Those
  // not named there stay as "Variable" and their number.
  for (engine::VariableIndex index = 0; index < kFixedVariables; ++index) {
    blob.variables.push_back(
        {.index = index, .guid = kEngineVariableGuid, .name = Format(u"Variable%d", index), .efi_store = true});
  }
  const auto name = [&](engine::VariableIndex index, const char16_t* text, const Guid& guid, size_t size) {
    blob.variables[index].name = text;
    blob.variables[index].guid = guid;
    blob.variables[index].size = size;
  };
  name(engine::kSetupVariable, u"Setup", kEngineVariableGuid, 8);
  name(engine::kLanguageVariable, u"PlatformLang", uefi::kGlobalVariableGuid, 2);
  name(engine::kUserDefaultsVariable, u"UserDefaults", kEngineVariableGuid, 0);
  name(engine::kPasswordVariable, u"Passwords", kEngineVariableGuid, 81);
  name(engine::kBootOrderVariable, u"BootOrder", uefi::kGlobalVariableGuid, 2);
  name(engine::kDynamicPageCountVariable, u"DynamicPageCount", kDynamicPageCountGuid, 2);
  return blob;
}

EngineMachine::EngineMachine() {
  engine::EngineHiiHandle() = hii.Add(ReadGenerated("strings.hii"));
  engine::InstallSetupData(BareSetupData());
}

EngineMachine::~EngineMachine() { engine::FreeSetupDatabase(); }

uefi::HiiHandle Publish(sim::FormDriver& driver, const Bytes& form_set, Strings strings) {
  // insert() leaves keys that exist alone, so a caller's own string 1 or title wins over these.
  strings.insert({{1, u"English"}, {ifr::kFormSetTitle, u"Title"}});
  return driver.Publish(
      sim::PackageList(ifr::kFormSetGuid, {sim::FormPackage(form_set), sim::StringPackage("en-US", strings)}));
}

}  // namespace support
