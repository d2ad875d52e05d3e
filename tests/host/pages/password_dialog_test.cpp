// Setting, changing and clearing a password of setup through its dialog.
#include "frontend/dialogs/password_dialog.h"

#include "boot/passwords/password_encoding.h"
#include "engine/database/database.h"
#include "engine/database/questions.h"
#include "engine/database/special_controls.h"
#include "engine/hii/strings.h"
#include "engine/variables/cache.h"
#include "engine/variables/indices.h"
#include "tests/host/pages/pages_test.h"

namespace frontend {
namespace {

class PasswordDialogTest : public PagesTest {
 protected:
  static const engine::ControlRecord& Question(TextView prompt) {
    for (const auto& control : engine::LiveControls()) {
      if (engine::GetHiiString(control->hii_handle, control->prompt) == prompt) return *control;
    }
    sim::Fail("no question " + Narrow(prompt));
  }

  static Bytes Stored(const engine::ControlRecord& question) {
    Bytes field(engine::GetQuestionWidth(question.opcode));
    EXPECT_OK(engine::GetVariableSlice(question.variable, question.offset, field));
    return field;
  }

  sim::Step Expect(TextView text) {
    return [text = Text(text)] { EXPECT_TRUE(Shows(text)) << Narrow(text); };
  }
};

TEST_F(PasswordDialogTest, ASetupPasswordIsStoredInCapitalsAndClearedByItself) {
  const engine::ControlRecord& administrator = Question(u"Administrator Password");
  // Without a password, there is no field for the current one; Enter goes from field to field and on to "Ok".
  Given({Screenshot("password_new"), u"abc", sim::kEnter, u"abc", sim::kEnter, sim::kEnter});
  ASSERT_TRUE(RunPasswordDialog(administrator));
  EXPECT_TRUE(boot::IsStoredPassword(u"ABC", Stored(administrator)));

  // Too short, then a wrong current password, then the right one in small letters with nothing new: cleared.
  Given({u"abc",
         sim::kEnter,
         u"xy",
         sim::kEnter,
         u"xy",
         sim::kEnter,
         sim::kEnter,
         Expect(u"Invalid Password"),
         sim::kEnter,
         u"abd",
         sim::kEnter,
         sim::kEnter,
         sim::kEnter,
         sim::kEnter,
         Expect(u"Invalid Current Password. Retry?"),
         sim::kEnter,
         u"abc",
         sim::kEnter,
         sim::kEnter,
         sim::kEnter,
         sim::kEnter,
         Expect(u"Clear Old Password. Continue?"),
         sim::kEnter});
  ASSERT_TRUE(RunPasswordDialog(administrator));
  EXPECT_EQ(Stored(administrator), Bytes(Stored(administrator).size()));
}

// A drive that takes no password: the boot manager says so in a box of its own, and the dialog reports no change.
TEST_F(PasswordDialogTest, APasswordTheDriveRefusesIsReportedAsNotStored) {
  const Ref<engine::ControlRecord> drive = engine::CloneControl(Question(u"Administrator Password"), 0);
  drive->variable = engine::kDriveSecurityVariable;
  drive->has_callback = false;
  Given({u"abc", sim::kEnter, u"abc", sim::kEnter, sim::kEnter, sim::kEnter,
         Expect(u"The password could not be changed."), sim::kEnter});
  EXPECT_FALSE(RunPasswordDialog(*drive));
}

// One digest in 65,536 begins with a zero character; it is a password all the same, as it is at POST.
TEST_F(PasswordDialogTest, AStoredDigestThatBeginsWithZeroAsksForTheCurrentPassword) {
  const engine::ControlRecord& administrator = Question(u"Administrator Password");
  Bytes digest(engine::GetQuestionWidth(administrator.opcode), std::byte{0xA5});
  digest[0] = digest[1] = std::byte{0};
  ASSERT_OK(engine::SetVariableSlice(administrator.variable, administrator.offset, digest));
  Given({Expect(u"Enter Current Password"), u"abc", sim::kEnter, u"abc", sim::kEnter, u"abc", sim::kEnter, sim::kEnter,
         Expect(u"Invalid Current Password. Retry?"), sim::kEscape});
  EXPECT_FALSE(RunPasswordDialog(administrator));
  EXPECT_EQ(Stored(administrator), digest);
}

TEST_F(PasswordDialogTest, CancelLeavesTheStoredPassword) {
  const engine::ControlRecord& user = Question(u"User Password");
  const Bytes before = Stored(user);
  Given({u"secret", sim::kEnter, u"secret", sim::kEscape});
  EXPECT_FALSE(RunPasswordDialog(user));
  EXPECT_EQ(Stored(user), before);
}

}  // namespace
}  // namespace frontend
