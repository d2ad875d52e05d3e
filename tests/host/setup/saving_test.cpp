// Leaving setup: the changes listed before a save, the log that a save leaves, a form that forbids the save, and
// leaving without saving.
#include "engine/hii/strings.h"
#include "frontend/pages/exit/change_review.h"
#include "frontend/setup_access.h"
#include "frontend/storage/change_log.h"
#include "strings/common.h"
#include "strings/dialogs.h"
#include "strings/engine.h"
#include "strings/security.h"
#include "tests/host/setup/setup_fixture.h"
#include "tests/host/support/engine_machine.h"
#include "tests/host/support/shown_page.h"
#include "tests/sim/form_driver.h"

namespace frontend {
namespace {

using engine::EngineString;
using support::ShownTexts;
using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;

constexpr Guid kSetupGuid = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;
constexpr Guid kTuningGuid = "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid;
constexpr TextView kTuning = u"VARSTORE_OCMR_SETTINGS_NAME";
constexpr Guid kLogGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;

// Byte offsets of two-byte fields: the serial address lies in Setup, the two power limits side by
// side in the tuning variable, at 64 and 66.
constexpr size_t kSerialAddress = 98;
constexpr size_t kSustainedPower = 64;
constexpr size_t kPeakPower = 66;

// Opens setup before each test and leaves it paused, so that a test edits first and then goes on
// with Play. A test can compare three things: the cache, which Change edits; the variable store,
// which Stored reads; and the texts on the screen, which Look notes.
class Saving : public SetupTest {
 protected:
  // EXPECT rather than ASSERT, because a fatal assertion returns from its function, which
  // GoogleTest doesn't support in a constructor.
  Saving() { EXPECT_EQ(Enter({sim::Wait(500ms)}), sim::Ending::kPaused); }

  // As a widget would change it.
  template <typename T>
  static void Change(TextView variable, const Guid& guid, size_t offset, T value) {
    // The span is the cache's own memory, so the write is an edit not yet saved; the store keeps
    // its old value until a save. A failed ASSERT here leaves only this function, and the test
    // runs on.
    const Result<MutableByteSpan> cached = GetCachedVariable(variable, guid);
    ASSERT_TRUE(cached);
    // T sets how many bytes are written, which is why callers name it. Left to deduction, 0x2F8
    // would be an int, and four bytes written at 64 would run over the peak limit at 66.
    ASSERT_OK(WriteAt(*cached, offset, value));
  }

  template <typename T>
  T Stored(TextView variable, const Guid& guid, size_t offset) const {
    // A missing variable reads as T{}, that is 0, the same as a stored zero. Tests for absence
    // therefore ask the store itself for std::nullopt.
    return ReadAt<T>(machine.variables.Get(variable, guid).value_or(Bytes()), offset).value_or(T{});
  }

  // A step that notes what is shown, and keeps a picture of it.
  sim::Step Look(std::string_view picture = {}) {
    // The body runs when Play reaches the step, not when the list is built, so it must stand
    // before the key that closes the dialog. The picture's name is held as a view and must outlive
    // the step, as the string literals passed here do.
    return [this, picture] {
      shown = ShownTexts();
      if (!picture.empty()) Screenshot(picture);
    };
  }

  // Each Look replaces what the one before it noted.
  std::vector<Text> shown;
};

TEST_F(Saving, TheChangesAreListedAndOkSavesThemLogsThemAndResets) {
  // Kept to show that saving an edit in Setup leaves a variable without edits byte for byte as it
  // was.
  const std::optional<Bytes> tuning = machine.variables.Get(kTuning, kTuningGuid);
  Change<uint16_t>(u"Setup", kSetupGuid, kSerialAddress, 0x2F8);
  EXPECT_EQ(Play({sim::kF10, sim::Wait(300ms), Look("dialog_pending_changes"), sim::kEnter}), sim::Ending::kReset);

  // ElementsAre fixes both number and order: title, question, a single change, then the buttons.
  // The values appear in hexadecimal without a prefix, so 0x3F8 is "3f8".
  EXPECT_THAT(shown, ElementsAre(EngineString(str::kSaveAndReset), EngineString(str::kSaveAndResetQuestion),
                                 u"I/O Address [3f8]->[2f8]", EngineString(str::kOk), EngineString(str::kCancel)));
  EXPECT_EQ(Stored<uint16_t>(u"Setup", kSetupGuid, kSerialAddress), 0x2F8);
  EXPECT_EQ(machine.variables.Get(kTuning, kTuningGuid), tuning);
  const std::vector<Text> log = ReadChangeLog();
  // A save logs one line for its time and then one for each change, so a single edit makes two.
  ASSERT_EQ(log.size(), 2u);
  // The first 15 characters end after the hour. Minutes and seconds are left out, so the test
  // doesn't depend on how long its steps take.
  EXPECT_EQ(log[0].substr(0, 15), u"[2024/03/15 12:");
  EXPECT_EQ(log[1], u"I/O Address [3f8]->[2f8]");
}

TEST_F(Saving, WithoutChangesTheLogStaysAsItWas) {
  using namespace std::literals;
  // The log is a run of texts, each ended by a null. The sv suffix keeps the nulls inside the
  // literal, where a plain pointer would end at the first, and the last \0 is written out because
  // the view leaves out the literal's own terminator.
  const Bytes earlier = Copy(TextBytes(u"[2023/01/01 00:00:00]\0Mode [A]->[B]\0"sv));
  machine.variables.Set(u"BiosEventLog", kLogGuid, earlier);
  EXPECT_EQ(Play({sim::kF10, sim::Wait(300ms), Look(), sim::kEnter}), sim::Ending::kReset);
  EXPECT_THAT(shown, Contains(EngineString(str::kNoChanges)));
  // Equal bytes mean that not even a new time line was written.
  EXPECT_EQ(machine.variables.Get(u"BiosEventLog", kLogGuid), earlier);
}

TEST_F(Saving, CancelWritesNothingAndTheNextListIsTheOneSaved) {
  Change<uint16_t>(u"Setup", kSetupGuid, kSerialAddress, 0x2F8);
  EXPECT_EQ(Play({sim::kF10, sim::Wait(300ms), support::ClickOn(EngineString(str::kCancel)), sim::Wait(300ms)}),
            sim::Ending::kPaused);
  // No log existed before, and cancelling must not create one.
  EXPECT_EQ(machine.variables.Get(u"BiosEventLog", kLogGuid), std::nullopt);
  EXPECT_EQ(Stored<uint16_t>(u"Setup", kSetupGuid, kSerialAddress), 0x3F8);

  // The second edit overwrites the first in the cache while the store still holds 0x3F8. The list
  // must therefore read 3f8 to 3e8, not 2f8 to 3e8: changes are measured from the stored value.
  Change<uint16_t>(u"Setup", kSetupGuid, kSerialAddress, 0x3E8);
  EXPECT_EQ(Play({sim::kF10, sim::Wait(300ms), Look(), support::ClickOn(EngineString(str::kOk))}), sim::Ending::kReset);
  EXPECT_THAT(shown, Contains(u"I/O Address [3f8]->[3e8]"));
  const std::vector<Text> log = ReadChangeLog();
  // Still two lines: the list that was cancelled has left nothing behind to be logged.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], u"I/O Address [3f8]->[3e8]");
}

TEST_F(Saving, TheLastModifiedViewShowsTheLogOfTheLastSave) {
  using namespace std::literals;
  // Setup is already open here, so the view has to read the log when it is shown, not when setup
  // starts.
  machine.variables.Set(u"BiosEventLog", kLogGuid, Copy(TextBytes(u"[2023/01/01 00:00:00]\0Mode [A]->[B]\0"sv)));
  EXPECT_EQ(Play({[] { ShowLastModifiedView(); }, sim::Wait(300ms), Look("dialog_last_modified"), sim::kEscape,
                  sim::Wait(300ms)}),
            sim::Ending::kPaused);
  // The log's two texts become two rows, and the only button is Cancel, as there is nothing to
  // confirm.
  EXPECT_THAT(shown, ElementsAre(EngineString(str::kLastModifiedTitle), EngineString(str::kLastModifiedMessage),
                                 u"[2023/01/01 00:00:00]", u"Mode [A]->[B]", EngineString(str::kCancel)));
}

TEST_F(Saving, AFormThatForbidsTheSaveKeepsSetupOpenAndWritesNothing) {
  const std::optional<Bytes> tuning = machine.variables.Get(kTuning, kTuningGuid);
  // Taking the limit from the store lets the test break the rule by exactly one, whatever the
  // board's value is.
  const uint16_t peak = Stored<uint16_t>(kTuning, kTuningGuid, kPeakPower);
  Change<uint16_t>(u"Setup", kSetupGuid, kSerialAddress, 0x2F8);
  Change<uint16_t>(kTuning, kTuningGuid, kSustainedPower, peak + 1);
  // The first Enter accepts the save, which brings up the error; the second closes the error.
  EXPECT_EQ(Play({sim::kF10, sim::Wait(300ms), sim::kEnter, sim::Wait(300ms), Look("dialog_submit_error"), sim::kEnter,
                  sim::Wait(300ms)}),
            sim::Ending::kPaused);
  EXPECT_THAT(shown,
              IsSupersetOf({EngineString(str::kSubmitError), Text(u"The sustained limit is above the peak limit.")}));
  // The serial address is valid by itself, yet it isn't stored either. One form's refusal holds
  // back the whole save, with its log, so no half of it reaches the store.
  EXPECT_EQ(machine.variables.Get(kTuning, kTuningGuid), tuning);
  EXPECT_EQ(Stored<uint16_t>(u"Setup", kSetupGuid, kSerialAddress), 0x3F8);
  EXPECT_EQ(machine.variables.Get(u"BiosEventLog", kLogGuid), std::nullopt);

  // Once the form's rule holds, the same edits are saved.
  Change<uint16_t>(kTuning, kTuningGuid, kSustainedPower, peak);
  // A sustained limit equal to the peak passes, since only a higher one is refused. The serial
  // address isn't edited again: its change has waited in the cache since the refusal.
  EXPECT_EQ(Play({sim::kF10, sim::Wait(300ms), Look(), sim::kEnter}), sim::Ending::kReset);
  EXPECT_THAT(shown, Contains(u"I/O Address [3f8]->[2f8]"));
  EXPECT_EQ(Stored<uint16_t>(u"Setup", kSetupGuid, kSerialAddress), 0x2F8);
}

TEST_F(Saving, TheHotKeysAskBeforeTheyActAndCancelChangesNothing) {
  struct Case {
    sim::Key key;
    uefi::StringId title;
    const char* picture;
  };
  const Case cases[] = {
      {sim::kF1, str::kGeneralHelp, "dialog_general_help"},
      {sim::kF2, str::kLoadPreviousValues, "dialog_load_previous_values"},
      {sim::kF5, str::kLoadOptimizedDefaults, "dialog_load_optimized_defaults"},
      {sim::kEscape, str::kExitWithoutSaving, "dialog_exit_without_saving"},
  };
  Change<uint16_t>(u"Setup", kSetupGuid, kSerialAddress, 0x2F8);
  // Escape closes each dialog, so the next key meets the page and not an open question. In the
  // last case the first Escape asks and the second cancels.
  for (const Case& test : cases) {
    EXPECT_EQ(Play({test.key, sim::Wait(300ms), Look(test.picture), sim::kEscape, sim::Wait(300ms)}),
              sim::Ending::kPaused);
    EXPECT_THAT(shown, Contains(EngineString(test.title)));
    // Read from the cache, not the store: an action carried out too early would have replaced the
    // unsaved 0x2F8.
    EXPECT_EQ(*ReadAt<uint16_t>(*GetCachedVariable(u"Setup", kSetupGuid), kSerialAddress), 0x2F8);
  }
  // "Ok" loads the defaults into the cache.
  EXPECT_EQ(Play({sim::kF5, sim::Wait(300ms), sim::kEnter, sim::Wait(300ms)}), sim::Ending::kPaused);
  EXPECT_EQ(*ReadAt<uint16_t>(*GetCachedVariable(u"Setup", kSetupGuid), kSerialAddress), 0x3F8);
}

TEST_F(Saving, LeavingWithoutSavingLeavesTheStoreAsItWas) {
  const std::optional<Bytes> setup = machine.variables.Get(u"Setup", kSetupGuid);
  Change<uint16_t>(u"Setup", kSetupGuid, kSerialAddress, 0x2F8);
  // The first Enter accepts and leads to the start page; there, Right and Enter choose the next
  // button, which ends setup without a reset.
  EXPECT_EQ(Play({sim::kEscape, sim::Wait(300ms), Look(), sim::kEnter, sim::Wait(300ms), sim::kRight, sim::kEnter}),
            sim::Ending::kReturned);
  EXPECT_THAT(shown,
              IsSupersetOf({EngineString(str::kExitWithoutSaving), EngineString(str::kExitWithoutSavingQuestion)}));
  EXPECT_EQ(machine.variables.Get(u"Setup", kSetupGuid), setup);
  EXPECT_OK(result);
}

// Another driver's form, whose store only its driver can write: the save routes it there, and lists what changed.
class OtherDriversForm : public SetupTest {
 protected:
  // The form is published before setup opens, so that setup finds it on entry. The edit then
  // changes the first of the block's four bytes from 1 to 3. The failed expectations don't stop a
  // constructor, hence the second check before the write.
  OtherDriversForm() {
    using namespace support::ifr;
    driver.blocks[u"Settings"] = MakeBytes({1, 0, 0, 0});
    support::Publish(driver, FormSet({VarStore(kStore, "Settings", 4), Form(1, {Numeric({10})})}),
                     {{kFormSetTitle, u"Network"}, {10, u"Transmit Count"}});
    EXPECT_EQ(Enter({sim::Wait(500ms)}), sim::Ending::kPaused);
    const Result<MutableByteSpan> cached = GetCachedVariable(u"Settings", support::ifr::kStoreGuid);
    EXPECT_TRUE(cached && !cached->empty());
    if (cached && !cached->empty()) (*cached)[0] = std::byte{3};
  }

  std::vector<Text> shown;
  sim::FormDriver driver;
};

TEST_F(OtherDriversForm, F10ListsTheChangeAndHasTheDriverStoreIt) {
  EXPECT_EQ(Play({sim::kF10, sim::Wait(300ms), [&] { shown = ShownTexts(); }, sim::kEnter}), sim::Ending::kReset);
  EXPECT_THAT(shown, Contains(u"Transmit Count [1]->[3]"));
  // The whole block is compared, so the three bytes that were not edited must come back unchanged.
  EXPECT_EQ(driver.blocks[u"Settings"], MakeBytes({3, 0, 0, 0}));
  EXPECT_THAT(ReadChangeLog(), Contains(u"Transmit Count [1]->[3]"));
}

// However the driver refuses, the user is told that the setting was not saved, and setup stays open with the change.
class RefusedRoute : public OtherDriversForm, public testing::WithParamInterface<Status> {};

TEST_P(RefusedRoute, IsReportedLikeAnyOtherRefusedWrite) {
  // Set only after setup has opened, so the refusal meets the save and not the reading of the
  // form.
  driver.route_status = GetParam();
  EXPECT_EQ(Play({sim::kF10, sim::Wait(300ms), sim::kEnter, sim::Wait(300ms), [&] { shown = ShownTexts(); },
                  sim::kEnter, sim::Wait(300ms)}),
            sim::Ending::kPaused);
  // The message carries the driver's own status, so each parameter expects a different text.
  EXPECT_THAT(shown, Contains(Format(EngineString(str::kSettingsNotSaved), GetParam())));
  EXPECT_EQ(driver.blocks[u"Settings"], MakeBytes({1, 0, 0, 0}));
  // The driver still holds 1 and the cache 3, so the edit remains pending.
  EXPECT_EQ(GetCachedVariable(u"Settings", support::ifr::kStoreGuid)->front(), std::byte{3});
}

INSTANTIATE_TEST_SUITE_P(Saving, RefusedRoute, testing::Values(Status::kNotFound, Status::kUnsupported));

// The Exit tab's items, by pointer alone: each asks first, and "Ok" carries it out.
struct ExitItem {
  // The text to click, the title of the question it raises, how the run ends after "Ok", and
  // whether the edit reaches the store.
  const char16_t* item;
  uefi::StringId title;
  sim::Ending ending;
  bool saves;
};

class ExitItems : public Saving, public testing::WithParamInterface<ExitItem> {};

TEST_P(ExitItems, AskAndThenSaveOrNot) {
  const ExitItem& test = GetParam();
  Change<uint16_t>(u"Setup", kSetupGuid, kSerialAddress, 0x2F8);
  sim::Steps steps = {support::ClickOn(u"Exit"), sim::Wait(500ms), support::ClickOn(test.item),
                      sim::Wait(300ms),          Look(),           support::ClickOn(EngineString(str::kOk))};
  // Setup waits for more only where it stays.
  if (test.ending == sim::Ending::kPaused) steps.push_back(sim::Wait(300ms));
  EXPECT_EQ(Play(steps), test.ending);
  EXPECT_THAT(shown, Contains(EngineString(test.title)));
  // The store held 0x3F8 before the edit, so that value shows that an item saved nothing.
  EXPECT_EQ(Stored<uint16_t>(u"Setup", kSetupGuid, kSerialAddress), test.saves ? 0x2F8 : 0x3F8);
}

// Saving and discarding are each paired with all three endings: reset, return and staying in
// setup.
INSTANTIATE_TEST_SUITE_P(
    Saving, ExitItems,
    testing::Values(ExitItem{u"Save Changes & Reset", str::kSaveAndReset, sim::Ending::kReset, true},
                    ExitItem{u"Save Changes & Exit", str::kSaveAndExitSetup, sim::Ending::kReturned, true},
                    ExitItem{u"Save Changes", str::kSaveSetupValues, sim::Ending::kPaused, true},
                    ExitItem{u"Discard Changes & Exit", str::kExitWithoutSaving, sim::Ending::kReturned, false},
                    ExitItem{u"Discard Changes & Reset", str::kResetWithoutSaving, sim::Ending::kReset, false},
                    ExitItem{u"Discard Changes", str::kLoadPreviousValues, sim::Ending::kPaused, false}));

}  // namespace
}  // namespace frontend
