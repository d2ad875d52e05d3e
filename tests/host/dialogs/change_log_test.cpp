/*
 * Checks how changed settings become the lines of a log and how that log is stored. The first test
 * enters a form set, keeps a copy of the variable cache, writes new bytes and has
 * CollectSettingChanges() compare the two. The second writes and reads the stored variable without
 * any forms.
 */
#include "frontend/storage/change_log.h"

#include "tests/host/engine/engine_fixture.h"

namespace frontend {
namespace {

using namespace support::ifr;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr Guid kLogGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;
constexpr Guid kListedFormSet = "B04535E3-3004-4946-9EB7-149428983053"_guid;
constexpr uint16_t kListedForm = 0x7000;

class ChangeLogTest : public engine::EngineTest {
 protected:
  // The display bits choose the notation: 0x20 is hexadecimal, 0x10 unsigned decimal and 0x00
  // signed decimal.
  static Bytes Displayed(uint16_t id, uint16_t offset, int display) {
    return Question(Op::kNumeric, {id, offset}, MakeBytes({display, 0, 127, 1}));
  }
  static void Put(size_t offset, const Bytes& value) {
    ASSERT_OK(engine::SetVariableSlice(Control(10, kListedFormSet).variable, offset, value));
  }
};

TEST_F(ChangeLogTest, ListsEachVisibleChangeOnceAsTheUserSeesIt) {
  // The 12 bytes follow the offsets of the questions: one byte each for 0 to 7, then from 8 a
  // string of two UTF-16 characters.
  driver.blocks[u"Settings"] = MakeBytes({0, 0x10, 16, 0, 0, 0, 0, 0, 'a', 0, 0, 0});
  const Bytes mode = OneOf({10, 0}, {Choice<uint8_t>(20, 0), Choice<uint8_t>(21, 1)});
  const Bytes forms = All({
      Form(kListedForm,
           {mode, Displayed(11, 1, 0x20), Displayed(12, 2, 0x10), Displayed(13, 3, 0x00),
            If(Op::kSuppressIf, {Equals(10, 1), Numeric({14, 4})}),
            If(Op::kGrayOutIf, {Equals(10, 1), Numeric({15, 5})}), String({16, 8}, 2), Goto(30, 2), Goto(31, 10005)}),
      Form(2, {mode, Numeric({17, 6})}),
      Form(10005, {Numeric({18, 7})}),
  });
  Enter(FormSet({VarStore(kStore, "Settings", 12), forms}, kListedFormSet), {{10, u"  Mode "},
                                                                             {11, u"Hex"},
                                                                             {12, u"Decimal"},
                                                                             {13, u"Signed"},
                                                                             {14, u"Hidden"},
                                                                             {15, u"Grey"},
                                                                             {16, u"Name"},
                                                                             {17, Text(120, u'x')},
                                                                             {18, u"Counter"},
                                                                             {20, u"Slow"},
                                                                             {21, u"\x1B[31mFast"}});
  const engine::CacheArray before = engine::VariableCache();
  EXPECT_THAT(CollectSettingChanges(before).lines, IsEmpty());

  // Setting the mode to 1 makes both conditions true: Hidden has changed but is suppressed, while
  // Grey is still listed. Byte 251 reads as -5. Form 2 shows the mode again without a second line,
  // its long name is cut at 99 characters, and Counter on form 10005 is left out.
  Put(0, MakeBytes({1, 0xAB, 32, 251, 1, 1, 1, 1, 'b', 0, 'c', 0}));
  const ChangeLog log = CollectSettingChanges(before);
  EXPECT_EQ(log.time_stamp, u"[2024/03/15 12:00:00]");
  EXPECT_THAT(log.lines, ElementsAre(u"Mode [Slow]->[Fast]", u"Hex [10]->[ab]", u"Decimal [16]->[32]",
                                     u"Signed [0]->[-5]", u"Grey [0]->[1]", u"Name [a]->[bc]", Text(99, u'x')));
}

TEST_F(ChangeLogTest, TheStoredLogIsARunOfStringsThatOnlyAChangeReplaces) {
  using namespace std::literals;
  EXPECT_THAT(ReadChangeLog(), IsEmpty());
  WriteChangeLog({u"[then]", {u"a", u"bc"}});
  WriteChangeLog({u"[now]", {}});
  // The sv suffix keeps the embedded nulls. The log without lines wrote nothing, so the earlier
  // one is still there.
  EXPECT_EQ(machine.variables.Get(u"BiosEventLog", kLogGuid), Copy(TextBytes(u"[then]\0a\0bc\0"sv)));
  EXPECT_THAT(ReadChangeLog(), ElementsAre(u"[then]", u"a", u"bc"));

  // Unterminated and of an odd size.
  machine.variables.Set(u"BiosEventLog", kLogGuid, MakeBytes({'a', 0, 0, 0, 'b', 0, 'c'}));
  // The seventh byte is half a character and is dropped; b counts although no null ends it.
  EXPECT_THAT(ReadChangeLog(), ElementsAre(u"a", u"b"));
}

}  // namespace
}  // namespace frontend
