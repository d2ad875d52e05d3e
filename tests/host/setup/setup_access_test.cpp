// SetupAccessProtocol, as the board's sample driver and other drivers use it: while setup runs and after it.
#include "platform/uefi/setup_access.h"

#include "board/sample/sample_driver.h"
#include "engine/database/database.h"
#include "engine/hii/callbacks.h"
#include "engine/hii/strings.h"
#include "forms/sample.h"
#include "platform/uefi/protocols.h"
#include "strings/common.h"
#include "strings/dialogs.h"
#include "tests/host/setup/setup_fixture.h"
#include "tests/host/support/shown_page.h"

namespace frontend {
namespace {

using engine::EngineString;
using support::ClickOn;
using support::ShownTexts;
using testing::ElementsAre;
using testing::IsSupersetOf;
using uefi::SetupAccessProtocol;

constexpr Guid kSetupGuid = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;
constexpr Guid kAssetTagGuid = sample_forms::kFormSetGuid;

class SetupAccess : public SetupTest {
 protected:
  SetupAccess() {
    EXPECT_OK(board::StartSampleDriver());
    EXPECT_EQ(Enter({sim::Wait(500ms)}), sim::Ending::kPaused);
  }

  static SetupAccessProtocol& Service() { return *uefi::LocateProtocol<SetupAccessProtocol>(); }

  // A step: the sample driver hears that its question was chosen.
  static sim::Step Choose(uefi::QuestionId question) {
    return [question] {
      const engine::PageRecord* page = engine::FindPageByFormSetGuid(sample_forms::kFormSetGuid);
      const engine::ControlRecord* control = page ? engine::FindQuestion(page->id, question) : nullptr;
      if (control == nullptr) sim::Fail("the sample driver's question is not in setup");
      EXPECT_OK(engine::CallQuestionCallback(*control, engine::BrowserAction::kChanging));
    };
  }

  sim::Step Look() {
    return [this] { shown.push_back(ShownTexts()); };
  }

  std::vector<std::vector<Text>> shown;
};

TEST_F(SetupAccess, GivesTheCacheItselfAndTheVariablesInTheSetupDataLayout) {
  void* buffer = nullptr;
  uint64_t size = 0;
  ASSERT_OK(Service().GetCachedVariable(u"Setup", &kSetupGuid, &buffer, &size));
  EXPECT_EQ(Service().GetCachedVariable(u"Setup", &uefi::kGlobalVariableGuid, &buffer, &size), Status::kNotFound);
  const std::optional<Bytes> stored = machine.variables.Get(u"Setup", kSetupGuid);
  static_cast<std::byte*>(buffer)[0] ^= std::byte{1};
  EXPECT_EQ(machine.variables.Get(u"Setup", kSetupGuid), stored);

  uefi::SetupTables tables{};
  ASSERT_OK(Service().GetSetupTables(&tables));
  const auto* list = reinterpret_cast<const std::byte*>(tables.variables);
  bool found = false;
  for (uint32_t index = 0; index < tables.variables->count; ++index) {
    const auto& record = *reinterpret_cast<const uefi::SetupVariableRecord*>(list + tables.variables->offsets[index]);
    if (Text(record.name) != u"Setup" || record.guid != kSetupGuid) continue;
    found = true;
    EXPECT_EQ(tables.values[index].buffer, buffer);
    EXPECT_EQ(tables.values[index].size, size);
    EXPECT_EQ(record.size, size);
  }
  EXPECT_TRUE(found);
}

TEST_F(SetupAccess, TheSampleDriversDialogsAppearInSetupAndTheirAnswersArrive) {
  using sample_forms::kCheckMemory;
  using sample_forms::kEditAssetTag;
  using sample_forms::kRemoveDelay;
  EXPECT_EQ(Play({Choose(kCheckMemory), sim::Wait(300ms), Look(), sim::kEnter, sim::Wait(300ms), Look(), sim::kEnter,
                  sim::Wait(300ms)}),
            sim::Ending::kPaused);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_THAT(shown[0], ElementsAre(u"Memory Check", u"How much memory is to be checked?", u"4 MB (quick)",
                                    u"64 MB (thorough)", EngineString(str::kOk), EngineString(str::kCancel)));
  EXPECT_THAT(shown[1], ElementsAre(u"Memory Check", u"No errors were found.", EngineString(str::kOk)));

  EXPECT_EQ(
      Play({Choose(kEditAssetTag), sim::Wait(300ms), u"Desk 12", ClickOn(EngineString(str::kOk)), sim::Wait(300ms)}),
      sim::Ending::kPaused);
  EXPECT_EQ(machine.variables.Get(u"AssetTag", kAssetTagGuid), Copy(TextBytes(u"Desk 12")));

  // The change to the boot delay waits in the cache for the save.
  EXPECT_EQ(Play({Choose(kRemoveDelay), sim::Wait(300ms), sim::kEnter, sim::Wait(300ms)}), sim::Ending::kPaused);
  void* timeout = nullptr;
  uint64_t size = 0;
  ASSERT_OK(Service().GetCachedVariable(u"Timeout", &uefi::kGlobalVariableGuid, &timeout, &size));
  EXPECT_EQ(*static_cast<uint16_t*>(timeout), 0);
  EXPECT_NE(machine.variables.GetValue<uint16_t>(u"Timeout", uefi::kGlobalVariableGuid), 0);
}

TEST_F(SetupAccess, AMessageBoxByIdsTakesSetupsOwnStringsAndGivesTheButtonChosen) {
  const uefi::MessageBoxDesc desc = {
      .title = str::kError, .strings = uefi::MessageBoxDesc::OwnStrings(), .message = str::kNoValidFile};
  uint8_t answer = 0;
  EXPECT_EQ(Play({[&] { answer = Service().ShowMessageBoxByIds(&desc, uefi::MessageBoxType::kYesNo); },
                  sim::Wait(300ms), Look(), sim::kRight, sim::kEnter, sim::Wait(300ms)}),
            sim::Ending::kPaused);
  EXPECT_EQ(answer, 1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_THAT(shown[0], ElementsAre(EngineString(str::kError), EngineString(str::kNoValidFile), EngineString(str::kYes),
                                    EngineString(str::kNo)));
}

TEST_F(SetupAccess, OutsideSetupNothingIsFoundAndNothingShown) {
  EXPECT_EQ(Play({sim::kEscape, sim::Wait(300ms), sim::kEnter, sim::Wait(300ms), sim::kRight, sim::kEnter}),
            sim::Ending::kReturned);
  SetupAccessProtocol& service = Service();
  void* buffer = nullptr;
  uint64_t size = 0;
  uefi::SetupTables tables{};
  EXPECT_EQ(service.GetCachedVariable(u"Setup", &kSetupGuid, &buffer, &size), Status::kNotFound);
  EXPECT_EQ(service.GetSetupTables(&tables), Status::kNotFound);
  EXPECT_EQ(service.GetVariableByIndex(1, &size), nullptr);
  const uefi::MessageBoxDesc desc = {
      .title = str::kError, .strings = uefi::MessageBoxDesc::OwnStrings(), .message = str::kNoValidFile};
  EXPECT_EQ(service.ShowMessageBoxByIds(&desc, uefi::MessageBoxType::kOk), SetupAccessProtocol::kMessageBoxFailed);
  char16_t text[4] = u"abc";
  EXPECT_TRUE(IsError(service.InputTextBox(nullptr, 0, 0, text, 3)));
  EXPECT_TRUE(IsError(service.LoadStandardDefaults()));
  EXPECT_EQ(Text(text), u"abc");
}

}  // namespace
}  // namespace frontend
