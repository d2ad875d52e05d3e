// Another driver's popups, shown on the text screen through the PostScreenService.
#include "boot/text/text_screen.h"
#include "engine/hii/strings.h"
#include "strings/common.h"
#include "strings/security.h"
#include "tests/host/boot/boot_fixture.h"

namespace boot {
namespace {

using uefi::MessageBoxType;
using uefi::PostKey;
using uefi::PostMenuItem;
using uefi::PostTextField;

class TextPopupsTest : public BootTest {
 protected:
  TextPopupsTest() {
    SetPostScreenStyle(PostScreenStyle::kText);
    StartDriver();
    State().post_status = PostPhase::kOptionsLoaded;
  }

  // Plays the steps while `popup` runs, and then tells whether the screen was left alone by a second flush.
  template <typename Popup>
  void Show(Popup popup, const sim::Steps& steps) {
    EXPECT_EQ(firmware.Run(popup, steps), sim::Ending::kReturned);
    const size_t written = firmware.console.transcript.size();
    FlushScreenBuffer();
    EXPECT_EQ(firmware.console.transcript.size(), written) << "a second flush wrote again";
  }

  uefi::PostScreenService& service = PostService();
};

TEST_F(TextPopupsTest, AMessageBoxAnswersWithTheChosenButton) {
  const struct {
    MessageBoxType type;
    sim::Steps keys;
    uint8_t answer;
  } cases[] = {
      {MessageBoxType::kOk, {sim::kEnter}, 0},
      {MessageBoxType::kOk, {sim::kRight, sim::kEnter}, 0},
      {MessageBoxType::kOk, {sim::kEscape}, 1},
      {MessageBoxType::kYesNo, {sim::kRight, sim::kEnter}, 1},
      {MessageBoxType::kYesNo, {sim::kEnter}, 0},
      {MessageBoxType::kYesNo, {sim::kRight, sim::kRight, sim::kEnter}, 1},
      {MessageBoxType::kOkCancel, {sim::kEscape}, 1},
  };
  for (const auto& each : cases) {
    uint8_t answer = 0xFF;
    Status status = Status::kNotStarted;
    sim::Steps steps{[&] {
      EXPECT_TRUE(firmware.console.Shows(u"Format the disk?"));
      EXPECT_TRUE(firmware.console.Shows(each.type == MessageBoxType::kYesNo ? u"Yes" : u"Ok")) << &each - cases;
    }};
    steps.insert(steps.end(), each.keys.begin(), each.keys.end());
    Show([&] { status = service.PostMessageBox(u"Disk", u"Format the disk?", each.type, &answer); }, steps);
    EXPECT_OK(status);
    EXPECT_EQ(answer, each.answer) << &each - cases;
  }
}

// The console paints its text into the same pixels as the logo above the messages.
TEST_F(TextPopupsTest, AMessageBoxOnTheTextPostScreenLeavesItsLogoInPlace) {
  State().post_status = PostPhase::kTextScreen;
  const size_t logo = firmware.screen.Count(kSignOnColor);
  ASSERT_GT(logo, 0u);
  uint8_t answer = 0xFF;
  Show([&] { EXPECT_OK(service.PostMessageBox(u"Disk", u"Format the disk?", MessageBoxType::kOk, &answer)); },
       {[&] { firmware.screen.Fill(0); }, sim::kEnter});
  EXPECT_EQ(firmware.screen.Count(kSignOnColor), logo);

  // Once the boot has gone on, the screen belongs to whatever runs.
  State().post_status = PostPhase::kOptionsLoaded;
  Show([&] { EXPECT_OK(service.PostMessageBox(u"Disk", u"Format the disk?", MessageBoxType::kOk, &answer)); },
       {[&] { firmware.screen.Fill(0); }, sim::kEnter});
  EXPECT_EQ(firmware.screen.Count(kSignOnColor), 0u);
}

TEST_F(TextPopupsTest, AMessageBoxWithKeysEndsOnThemAndOffersAtMostFourButtons) {
  const uint16_t options[] = {str::kYes, str::kNo, str::kOk, str::kCancel, str::kOk};
  const PostKey keys[] = {{uefi::kScanF1}, {uefi::kScanEscape}};
  uint8_t answer = 0;
  PostKey pressed{};
  EXPECT_EQ(service.PostMessageBoxEx(u"Disk", u"Format?", nullptr, 0, MessageBoxType::kCustomButtons, options, 5,
                                     nullptr, 0, &answer, &pressed),
            Status::kUnsupported);

  Status status = Status::kNotStarted;
  const auto shows_every_button = [&] {
    for (const TextView button : {u"Yes", u"No", u"Ok", u"Cancel"}) EXPECT_TRUE(firmware.console.Shows(button));
  };
  Show(
      [&] {
        status = service.PostMessageBoxEx(u"Disk", u"Format?", u"F1: help", 0, MessageBoxType::kCustomButtons, options,
                                          4, keys, 2, &answer, &pressed);
      },
      {shows_every_button, sim::kRight, sim::kEscape});
  EXPECT_OK(status);
  EXPECT_EQ(answer, 0xFF);
  EXPECT_EQ(pressed.scan_code, uefi::kScanEscape);
}

TEST_F(TextPopupsTest, AMenuPassesOverWhatCannotBeChosen) {
  PostMenuItem items[] = {
      {.string_id = str::kYes},
      {.string_id = 0, .state = PostMenuItem::State::kNotSelectable},
      {.string_id = str::kNo},
      {.string_id = PostMenuItem::kDisabledStringId},
      {.string_id = str::kCancel, .key = {uefi::kScanF4}, .state = PostMenuItem::State::kKeyItem},
  };
  uint16_t selection = 0;
  Status status = Status::kNotStarted;
  const auto shows = [&] {
    EXPECT_TRUE(firmware.console.Shows(u"Enter Password"));
    EXPECT_TRUE(firmware.console.Shows(u"No"));
    EXPECT_FALSE(firmware.console.Shows(u"Cancel"));
  };
  const auto menu = [&] {
    status = service.PostMenu(engine::EngineHiiHandle(), str::kEnterPassword, 0, items, std::size(items), &selection);
  };
  Show(menu, {shows, sim::kDown, sim::kEnter});
  EXPECT_OK(status);
  EXPECT_EQ(selection, 2);

  Show(menu, {sim::kF4});
  EXPECT_EQ(status, Status::kAborted);

  State().post_status = PostPhase::kLogoScreen;
  EXPECT_EQ(service.PostMenu(engine::EngineHiiHandle(), 0, 0, items, 1, &selection), Status::kNotReady);
}

// A disabled item is chosen by its key alone; the caller learns which one, while the highlight stays where it was.
TEST_F(TextPopupsTest, ADisabledItemsKeyReportsThatItem) {
  std::vector<uint16_t> told;
  PostMenuItem items[] = {
      {.string_id = str::kYes},
      {.string_id = str::kNo},
      {.string_id = str::kCancel, .key = {uefi::kScanF4}, .state = PostMenuItem::State::kDisabled},
  };
  uint16_t selection = 1;
  Status status = Status::kNotStarted;
  const auto menu = [&] {
    status = service.PostMenu(engine::EngineHiiHandle(), str::kEnterPassword, 0, items, std::size(items), &selection);
  };
  Show(menu, {sim::kF4});
  EXPECT_OK(status);
  EXPECT_EQ(selection, 2);

  // With a callback the menu stays open; Enter then takes the item that was highlighted all along.
  items[2].callback = sim::Efi([&](uint64_t, void*, uint16_t* chosen, void*) { told.push_back(*chosen); });
  selection = 1;
  Show(menu, {sim::kF4, sim::kEnter});
  EXPECT_OK(status);
  EXPECT_THAT(told, ElementsAre(2));
  EXPECT_EQ(selection, 1);
}

TEST_F(TextPopupsTest, ATextBoxKeepsEachFieldToItsClassAndLength) {
  char16_t number[8] = u"12";
  char16_t name[8] = u"";
  PostTextField fields[] = {
      {.prompt_id = str::kYes,
       .max_length = 4,
       .character_class = PostTextField::CharacterClass::kDigits,
       .text = number},
      {.prompt_id = str::kNo,
       .max_length = 3,
       .character_class = PostTextField::CharacterClass::kLetters,
       .hidden = 1,
       .text = name},
  };
  Status status = Status::kNotStarted;
  const auto masked = [&] {
    EXPECT_TRUE(firmware.console.Shows(u"[***]"));
    EXPECT_FALSE(firmware.console.Shows(u"abc"));
  };
  Show(
      [&] {
        status =
            service.PostTextBox(engine::EngineHiiHandle(), str::kEnterPassword, fields, std::size(fields), nullptr);
      },
      {u"x345", sim::kEnter, u"a1bcd", masked, sim::kEnter});
  EXPECT_OK(status);
  EXPECT_EQ(Text(number), u"1234");
  EXPECT_EQ(Text(name), u"abc");

  Show(
      [&] {
        status =
            service.PostTextBox(engine::EngineHiiHandle(), str::kEnterPassword, fields, std::size(fields), nullptr);
      },
      {u"9", sim::kEscape});
  EXPECT_EQ(status, Status::kAborted);
  EXPECT_EQ(Text(number), u"1234");
}

TEST_F(TextPopupsTest, AProgressBoxFillsAndCloses) {
  void* box = nullptr;
  PostKey pressed{};
  EXPECT_EQ(service.PostProgressBox(uefi::ProgressBoxMode::kUpdate, nullptr, nullptr, nullptr, 50, &box, &pressed),
            Status::kUnsupported);
  Show(
      [&] {
        EXPECT_OK(
            service.PostProgressBox(uefi::ProgressBoxMode::kOpen, u"Flash", u"Writing", nullptr, 0, &box, &pressed));
        EXPECT_TRUE(firmware.console.Shows(u"0%"));
        EXPECT_OK(service.PostProgressBox(uefi::ProgressBoxMode::kUpdate, nullptr, u"Checking", nullptr, 100, &box,
                                          &pressed));
      },
      {});
  EXPECT_TRUE(firmware.console.Shows(u"100%"));
  EXPECT_TRUE(firmware.console.Shows(u"Checking"));
  EXPECT_TRUE(firmware.console.Shows(u"\u2502\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2502"))
      << firmware.console.Contents();
  EXPECT_OK(service.PostProgressBox(uefi::ProgressBoxMode::kClose, nullptr, nullptr, nullptr, 0, &box, &pressed));
}

TEST_F(TextPopupsTest, ALongMessageIsWrappedInABoxOfAtMost45Cells) {
  const Text words = u"This message has far more words than one line of a message box can hold at once.";
  const auto wrapped = [&] {
    const auto left = firmware.console.Find(u"\u250C"), right = firmware.console.Find(u"\u2510");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->row, right->row);
    EXPECT_LE(right->column - left->column + 1, 45u);
    EXPECT_TRUE(firmware.console.Shows(u"This message has far more words than one"));
    EXPECT_FALSE(firmware.console.Shows(words));
  };
  uint8_t answer = 0xFF;
  Show([&] { EXPECT_OK(service.PostMessageBox(u"Note", words.c_str(), MessageBoxType::kOk, &answer)); },
       {wrapped, sim::kEnter});
}

TEST_F(TextPopupsTest, ALongMenuScrollsWithItsSelection) {
  std::vector<PostMenuItem> items(40, PostMenuItem{.string_id = str::kYes});
  items.back().string_id = str::kNo;
  uint16_t selection = 0;
  const auto scrolled = [&] {
    EXPECT_TRUE(firmware.console.Shows(u"\u25B2"));
    EXPECT_TRUE(firmware.console.Shows(u"\u25BC"));
    EXPECT_TRUE(firmware.console.Shows(u"No"));
  };
  Show(
      [&] {
        EXPECT_OK(service.PostMenu(engine::EngineHiiHandle(), str::kEnterPassword, 0, items.data(), items.size(),
                                   &selection));
      },
      {sim::kUp, scrolled, sim::kEnter});
  EXPECT_EQ(selection, 39);
}

}  // namespace
}  // namespace boot
