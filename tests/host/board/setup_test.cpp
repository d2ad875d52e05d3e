// The board's forms, its setup data and the driver behind them, as the real engine sees them.
#include <map>

#include "engine/database/build.h"
#include "engine/database/conditions.h"
#include "engine/database/database.h"
#include "engine/database/questions.h"
#include "engine/database/special_controls.h"
#include "engine/hii/callbacks.h"
#include "engine/hii/strings.h"
#include "engine/variables/cache.h"
#include "forms/board.h"
#include "platform/uefi/board_monitor.h"
#include "platform/uefi/protocols.h"
#include "tests/host/support/board_machine.h"
#include "tests/host/support/printers.h"

namespace board {
namespace {

using namespace board_forms;
using engine::ConditionState;
using engine::ControlRecord;
using engine::SpecialKind;
using testing::ElementsAre;

constexpr engine::PageId kRootPage = 1;

class BoardSetup : public testing::Test {
 protected:
  // Powers the machine on and loads the forms. Tests that need stored variables or sensors set
  // them first, so that loading finds them. A failed ASSERT leaves only this function; the test
  // itself goes on.
  void OpenSetup() {
    ASSERT_OK(machine.PowerOn());
    ASSERT_OK(engine::ReloadSetupData());
  }

  // Looks the text up in the package list the control came from, since string numbers mean
  // something only there. A missing string reads as empty.
  static std::string String(const ControlRecord& control, uefi::StringId id) {
    return sim::Utf8(engine::GetHiiString(control.hii_handle, id).value_or(u""));
  }

  // Takes the first live control with this prompt. Prompts that occur more than once need a search
  // of their own, as the Secure Boot test does.
  static const ControlRecord& Row(std::string_view prompt) {
    for (const auto& control : engine::LiveControls()) {
      if (String(*control, control->prompt) == prompt) return *control;
    }
    // No return follows, so this call must not come back.
    sim::Fail("no row is called " + std::string(prompt));
  }

  // The result is dereferenced unchecked, so the setting must have a question in the loaded forms.
  static const ControlRecord& Question(const Setting& setting) {
    return *engine::FindQuestion(kRootPage, setting.question);
  }

  // Acts as the browser does when a user edits a row: the old value is saved before the new one
  // overwrites it, and the callback runs last so that it sees the new value. What the callback
  // returns is dropped.
  static void Change(const ControlRecord& control, uint8_t value) {
    engine::SaveOldQuestionValue(&control);
    ASSERT_OK(engine::SetVariableValue(control.variable, control.offset, value));
    if (control.has_callback) Discard(engine::CallQuestionCallback(control, uefi::BrowserAction::kChanging));
  }

  static uint8_t Cached(const Setting& setting) {
    return *engine::GetVariableValue<uint8_t>(Question(setting).variable, setting.offset);
  }

  support::BoardMachine machine;
};

// Two digits for each byte, so 0x0A gives "0a" and the text keeps the length of the data.
std::string Hex(ByteSpan bytes) {
  Text digits;
  for (const std::byte byte : bytes) digits += Format(u"%02x", byte);
  return Narrow(digits);
}

// One line for each page and each control, with all that the engine knows of it.
std::vector<std::string> DescribeDatabase() {
  std::vector<std::string> lines;
  // Pages count from 1, so the first entry of the list is passed over.
  for (const auto& page : std::span(engine::PageList()).subspan(1)) {
    lines.push_back(
        Narrow(Format(u"page %d form %d title %d parent %d", page->id, page->form_id, page->title, page->parent)));
    for (const auto& c : page->controls()) {
      // The opcode goes in as raw bytes, so even a difference in a field that isn't listed here
      // makes two lines differ.
      lines.push_back(Narrow(Format(
          u"type %d opcode %a page %d keys %d %d texts %d %d to %d at %s+%d flags %d%d%d refresh %d defaults %a %a %d",
          c->type, Hex(c->opcode.bytes()), c->page, c->question_id, c->second_key, c->prompt, c->help, c->destination,
          engine::GetVariableRecord(c->variable)->name, c->offset, c->reset_required, c->read_only, c->has_callback,
          c->refresh_period, Hex(c->standard_default), Hex(c->manufacturing_default), c->default_list.size())));
    }
  }
  return lines;
}

// Describes the database twice, first as loaded from the prebuilt pages and then as parsed, and
// compares line by line.
TEST_F(BoardSetup, PrebuiltPagesEqualWhatTheParserMakesOfTheForms) {
  OpenSetup();
  // The log is the only sign of which way the pages came about, so it is checked before and after
  // the change below.
  const auto was_parsed = [&] {
    return std::ranges::any_of(machine.log.lines, [](auto& line) { return line.find("has changed") != line.npos; });
  };
  const std::vector<std::string> prebuilt = DescribeDatabase();
  ASSERT_FALSE(was_parsed());

  // The recorded length of the first form set no longer fits its package. The next load therefore
  // distrusts the prebuilt pages and parses the forms.
  ++engine::Database().blob.form_sets.front().package_length;
  ASSERT_OK(engine::ReloadSetupData());
  ASSERT_TRUE(was_parsed());
  const std::vector<std::string> parsed = DescribeDatabase();
  // Has to stop the test when it fails, as the loop uses one index for both lists.
  ASSERT_EQ(prebuilt.size(), parsed.size());
  for (size_t i = 0; i < parsed.size(); ++i) EXPECT_EQ(prebuilt[i], parsed[i]);
}

TEST_F(BoardSetup, OnlyTheEightTabsAreTopLevelPages) {
  OpenSetup();
  std::vector<uefi::FormId> tabs;
  // Starts behind the root page, which is no tab itself.
  for (const auto& page : std::span(engine::PageList()).subspan(kRootPage + 1)) {
    // Accepts a page whose parent is the root as well as one with parent 0, below the first page
    // number.
    if (page->parent <= kRootPage) tabs.push_back(page->form_id);
  }
  EXPECT_EQ(engine::GetPageRecord(kRootPage)->form_id, 10001);
  EXPECT_THAT(tabs, ElementsAre(10003, 10004, 10009, 10010, 10013, 10015, 10017, 10018));
  EXPECT_EQ(engine::GetPageRecord(engine::DriverFormsParentPage())->form_id, 10010);
}

// Sorts the special controls by kind. Within a kind the values stand in the order of the live
// controls, so moving a row in the forms changes the expected list.
TEST_F(BoardSetup, ExactlyTheIntendedControlsAreSpecial) {
  OpenSetup();
  std::map<SpecialKind, std::vector<int>> keys;
  for (const auto& control : engine::LiveControls()) {
    const auto special = engine::FindConditionQuestion(*control);
    // Ordinary controls have no such record and don't count.
    if (!special) continue;
    keys[special->record->kind].push_back(special->value);
    // None of them may be hidden or grayed out on a fresh machine.
    EXPECT_EQ(engine::GetControlCondition(*control), ConditionState::kNormal) << String(*control, control->prompt);
  }
  constexpr int kGroup = engine::kRepeatedGroup;
  EXPECT_EQ(keys, (decltype(keys){{SpecialKind::kNone, {1, 1}},
                                  {SpecialKind::kBootOptions, {kGroup, kGroup, kGroup}},
                                  {SpecialKind::kActionTable, {0x27, 5, 9, 2, 1, 10, 3, 4, 6, 7}},
                                  {SpecialKind::kFormCallback, {kGroup}},
                                  {SpecialKind::kLanguages, {kGroup}},
                                  {SpecialKind::kLegacyGroups, {kGroup, kGroup}},
                                  {SpecialKind::kDrives, {kGroup}},
                                  {SpecialKind::kDriverPages, {kGroup}},
                                  {SpecialKind::kHealthDrivers, {kGroup}},
                                  {SpecialKind::kHealthItems, {kGroup}},
                                  {SpecialKind::kDriverOptions, {kGroup, kGroup}}}));
  for (const char* lone_row : {"System Language", "Delete Boot Option"}) {
    // These rows are templates that get copied, and a copy has to stay as usable as its original.
    EXPECT_EQ(engine::GetControlCondition(*engine::CloneControl(Row(lone_row), 0)), ConditionState::kNormal);
  }
}

TEST_F(BoardSetup, ConditionsFollowSettingsAndTheLogin) {
  OpenSetup();
  // One setting drives two kinds of condition: the address stays visible but locked, while the
  // baud rate disappears.
  Change(Row("Serial Port"), false);
  EXPECT_EQ(engine::GetControlCondition(Row("I/O Address")), ConditionState::kGrayedOut);
  EXPECT_EQ(engine::GetControlCondition(Row("Baud Rate")), ConditionState::kSuppressed);

  // Shows that nothing blocks saving at first, so the block found below comes from the change to
  // 200.
  EXPECT_FALSE(engine::CheckNoSubmitIf());
  Change(Row("Sustained Power Limit (W)"), 200);
  // The page is found through one of its rows, because the condition may sit on any control there.
  const auto& power_page = engine::GetPageRecord(Row("Peak Power Limit (W)").page)->controls();
  EXPECT_TRUE(std::ranges::any_of(
      power_page, [](auto& c) { return engine::GetControlCondition(*c) == ConditionState::kNoSubmit; }));

  machine.variables.SetValue<uint8_t>(kSystemAccess.name, kSystemAccess.guid, 1, kSystemAccess.attributes);
  // The access level was written behind the engine's back, so it only counts after a reload.
  ASSERT_OK(engine::ReloadSetupData());
  // "Boot Option #%d" is the prompt of the template row, before a number is filled in.
  for (const char* locked : {"Administrator Password", "Fast Boot", "Flash Utility", "Boot Option #%d"}) {
    EXPECT_EQ(engine::GetControlCondition(Row(locked)), ConditionState::kGrayedOut) << locked;
  }
  EXPECT_EQ(engine::GetControlCondition(Row("User Password")), ConditionState::kNormal);
}

TEST_F(BoardSetup, MissingVariablesGetDefaultsAndStoredOnesKeepTheirValues) {
  machine.variables.SetValue<uint16_t>(kTimeout.name, kTimeout.guid, 9);
  // Five bytes, with only the last one set. It has to come through the load unchanged, which the
  // read at offset 4 checks.
  machine.variables.Set(kSetup.name, kSetup.guid, MakeBytes({0, 0, 0, 0, 1}));
  OpenSetup();

  EXPECT_EQ(*kPostDelay.Read(), 9u);
  // Nothing was stored for this one, so the 2 is its standard default.
  EXPECT_EQ(*kQuietBoot.Read(), 2u);
  // The variable didn't exist before, so the load must have created it, with these attributes.
  EXPECT_EQ(machine.variables.Find(kPasswords.name, kPasswords.guid)->attributes, uefi::kPersistentPrivate);
  EXPECT_EQ(*ReadAt<uint8_t>(*kSetup.Read(), 4), 1);
  EXPECT_EQ(*kTuningPreset.Read(), 1u);

  const engine::VariableIndex passwords = Question(kQuietBoot).variable;
  // The default is 3, low byte first in 16 bits, although the stored 9 was kept above. Defaults
  // and current values are separate.
  EXPECT_EQ(engine::StandardDefaults()[Question(kPostDelay).variable], MakeBytes({3, 0}));
  // The two sets of defaults differ in the last byte of this record, 2 against 0, so mixing them
  // up would show.
  EXPECT_EQ(engine::StandardDefaults()[passwords].back(), std::byte{2});
  EXPECT_EQ(engine::ManufacturingDefaults()[passwords].back(), std::byte{0});
}

TEST_F(BoardSetup, SecureBootStateGoesThroughConfigAccess) {
  // Only these two variables exist. The texts for the audit mode and the exchange keys must
  // therefore come from missing ones.
  machine.variables.SetValue<uint8_t>(u"SecureBoot", uefi::kGlobalVariableGuid, 1, uefi::kVolatilePublic);
  machine.variables.SetValue<uint8_t>(u"PK", uefi::kGlobalVariableGuid, 0);
  OpenSetup();

  // A state may have several rows with the same prompt, of which conditions leave one visible.
  // Gathering all visible values makes a second one fail the test.
  const auto shown = [](std::string_view prompt) {
    std::vector<std::string> values;
    for (const auto& c : engine::LiveControls()) {
      if (String(*c, c->prompt) != prompt || engine::GetControlCondition(*c) != ConditionState::kNormal) continue;
      values.push_back(String(*c, c->opcode.As<uefi::ifr::TextStatement>().text));
    }
    return values;
  };
  EXPECT_THAT(shown("Secure Boot State"), ElementsAre("Enabled"));
  EXPECT_THAT(shown("Audit Mode"), ElementsAre("Off"));
  EXPECT_THAT(shown("Platform Key (PK)"), ElementsAre("Installed"));
  EXPECT_THAT(shown("Key Exchange Keys (KEK)"), ElementsAre("Not Installed"));

  // Writes through the engine and reads through the setting, so the value has to make the whole
  // way.
  ASSERT_OK(engine::SetVariableByIndex(Question(kOsType).variable, MakeBytes({1, 0})));
  EXPECT_EQ(*kOsType.Read(), 1u);
}

TEST_F(BoardSetup, CallbacksKeepReadingsFreshAndTheLightingInStep) {
  uint64_t millivolts = 12'050;
  // The voltage is captured by reference, so a later change of `millivolts` reaches the next
  // reading. The temperature is in tenths of a degree: 415 shows as 41°C, with the rest cut off.
  uefi::SensorProtocol sensors = {sim::Efi([](uefi::Sensor) -> uint64_t { return 415; }),
                                  sim::Efi([&](uefi::Sensor) { return millivolts; }),
                                  sim::Efi([](uefi::Sensor) -> uint64_t { return 900; })};
  // The board has to run first, as the sensor protocol it provides is then overwritten in place.
  // Setup opens after that and takes its first readings from the values above.
  machine.StartBoard();
  *uefi::LocateProtocol<uefi::SensorProtocol>() = sensors;
  OpenSetup();
  const ControlRecord& rail = Question(kRail12V);
  EXPECT_EQ(String(rail, kCpuTemperatureText), "41°C");
  EXPECT_EQ(String(rail, kBoardModelText), "ORLAN K7-BOARD");
  EXPECT_EQ(String(rail, kProcessorNameText), support::MachineInventory::kProcessor);

  millivolts = 11'904;
  // The value itself doesn't matter; the change makes the callback take a new reading, 11'904 mV
  // as 11.904 V.
  Change(rail, 1);
  // A reading is kept in one language and shows in every one.
  EXPECT_EQ(engine::GetHiiString(rail.hii_handle, kRail12VText, "ko-KR"), u"11.904 V");

  // Only the main lighting is changed here. The standby value has to follow through the callback.
  Change(Question(kLighting), 0);
  EXPECT_EQ(Cached(kLighting), 0);
  EXPECT_EQ(Cached(kStandbyLighting), 0);
}

}  // namespace
}  // namespace board
