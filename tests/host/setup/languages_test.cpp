// The main pages and dialogs in every language, as pictures in the build's folder "screenshots" to look at, and with
// no text that runs out of the box it is drawn in.
#include "engine/hii/languages.h"

#include <string>

#include "engine/hii/strings.h"
#include "frontend/controls/control_row.h"
#include "frontend/fans/fan_profiles.h"
#include "frontend/tree/navigation.h"
#include "gui/fan/fan_points.h"
#include "gui/render/desktop.h"
#include "gui/text/text_label.h"
#include "platform/base/colour_escape.h"
#include "platform/uefi/variable.h"
#include "tests/host/setup/setup_fixture.h"

namespace frontend {
namespace {

struct Screen {
  const char* name;
  sim::Steps there;  // From the page before.
};

// Main's rows: the language, the date, the time, Security; under Security's way back, the administrator's password.
const Screen kScreens[] = {
    {"main", {sim::Wait(300ms)}},
    {"language", {sim::kEnter, sim::Wait(300ms)}},
    {"date_picker", {sim::kEscape, sim::Wait(200ms), sim::kDown, sim::kEnter, sim::Wait(300ms)}},
    {"security", {sim::kEscape, sim::Wait(200ms), sim::kDown, sim::kDown, sim::kEnter, sim::Wait(300ms)}},
    {"password", {sim::kDown, sim::kEnter, sim::Wait(300ms)}},
    {"tuning", {sim::kEscape, sim::Wait(200ms), sim::kEscape, sim::Wait(200ms), sim::kRight, sim::Wait(800ms)}},
    {"advanced", {sim::kRight, sim::Wait(800ms)}},
    {"processor", {sim::kEnter, sim::Wait(800ms)}},
    {"monitor", {sim::kEscape, sim::Wait(200ms), sim::kRight, sim::Wait(800ms)}},
    {"boot", {sim::kRight, sim::Wait(800ms)}},
    {"tool", {sim::kRight, sim::Wait(800ms)}},
    {"exit", {sim::kRight, sim::Wait(800ms)}},
    {"favourites", {sim::kF3, sim::Wait(300ms)}},
    {"search", {sim::kEscape, sim::Wait(200ms), sim::kF9, sim::Wait(300ms)}},
    {"save", {sim::kEscape, sim::Wait(200ms), sim::kF10, sim::Wait(300ms)}},
    {"help", {sim::kEscape, sim::Wait(200ms), sim::kF1, sim::Wait(300ms)}},
    {"fans", {sim::kEscape, sim::Wait(200ms), sim::kF6, sim::Wait(500ms)}},
    {"easy", {sim::kEscape, sim::Wait(300ms), sim::kF7, sim::Wait(500ms)}},
    {"start", {sim::kF7, sim::Wait(500ms), sim::kEscape, sim::Wait(300ms), sim::kEnter, sim::Wait(800ms)}},
};

// A chassis fan offers the type of control; the Tool tab opens on the flash utility's item, whose update method acts
// on its second press.
const Screen kFanAndFlashScreens[] = {
    {"fans_chassis",
     {sim::Wait(300ms), sim::kF6, sim::Wait(500ms), sim::kLeft, sim::kLeft, sim::kDown, sim::kDown, sim::kEnter,
      sim::Wait(500ms)}},
    {"update_method",
     {sim::kEscape, sim::Wait(300ms), sim::kRight, sim::kRight, sim::kRight, sim::kRight, sim::kRight, sim::Wait(800ms),
      sim::kEnter, sim::Wait(500ms)}},
    {"flash", {sim::kEnter, sim::kEnter, sim::Wait(800ms)}},
};

// A letter of Latin, Cyrillic or Hangul, which put spaces between their words.
bool IsLetter(char16_t unit) {
  const bool latin = (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z') ||
                     (unit >= 0xC0 && unit <= 0x24F && unit != 0xD7 && unit != 0xF7);
  return latin || (unit >= 0x400 && unit <= 0x4FF) || (unit >= 0xAC00 && unit <= 0xD7A3);
}

// Whether the label's lines break inside a word of a script that puts spaces between words.
bool CutsAWord(const gui::CTextLabel& label, int width) {
  const Text text = StripColorEscapes(label.GetText());
  for (size_t begin = 0; begin < text.size();) {
    const size_t end = begin + gui::FitTextWordBreak(TextView(text).substr(begin), label.TextPaint(), width);
    if (end < text.size() && IsLetter(text[end - 1]) && IsLetter(text[end])) return true;
    begin = end;
  }
  return false;
}

// The texts of labels on show that need more room than their boxes give, or that have a word cut in two.
void FindOverflows(const gui::CView& view, std::vector<std::string>& found) {
  if (!view.IsVisible()) return;
  if (const auto* label = gui::ComponentAs<gui::CTextLabel>(&view)) {
    const gui::LabelStyle& style = label->GetStyle();
    const int width = view.GetWidth() - 2 * style.inset_x - style.extra_right_inset;
    const gfx::Paint paint = label->TextPaint();
    const int needed = style.multi_line ? label->GetLayout().CountTextLines(paint, style, width)
                                        : label->GetLayout().NaturalWidth(paint);
    const int room = style.multi_line ? view.GetHeight() - 2 * style.inset_y : width;
    const std::string text = sim::Utf8(label->GetText());
    if (!text.empty() && width > 0 && needed > room + 1) {
      found.push_back(text + " (" + std::to_string(needed) + " > " + std::to_string(room) + ")");
    }
    if (!text.empty() && width > 0 && style.multi_line && style.break_at_words && CutsAWord(*label, width)) {
      found.push_back(text + " (a word cut in two)");
    }
  }
  for (const gui::CView& child : view.Children()) FindOverflows(child, found);
}

struct Setting {
  const char* language;
  sim::Screen::Resolution mode = {1024, 768};
};

class EveryLanguage : public SetupTest, public testing::WithParamInterface<Setting> {
 protected:
  EveryLanguage() : SetupTest(/*power_on=*/false) {}

  // Enters setup in the language and on the screen of the test.
  void EnterInLanguage() {
    const auto [language, mode] = GetParam();
    machine.screen.SetModes({mode});
    machine.StartBoard();
    const std::string code = std::string(language) + '\0';
    machine.variables.Set(u"PlatformLang", uefi::kGlobalVariableGuid, std::as_bytes(std::span(code)));
    ASSERT_OK(machine.PowerOn());
    EXPECT_EQ(Enter(), sim::Ending::kPaused);
  }

  // Takes a picture of the screen, and finds it tidy.
  void Look(std::string_view name) {
    const auto [language, mode] = GetParam();
    Screenshot(std::string(language) + "_" + std::to_string(mode.width) + "x" + std::to_string(mode.height) + "_" +
               std::string(name));
    std::vector<std::string> overflows;
    FindOverflows(gui::CDesktop::Instance().GetView(), overflows);
    EXPECT_THAT(overflows, testing::IsEmpty()) << name;
  }

  void Visit(std::span<const Screen> screens) {
    EnterInLanguage();
    for (const Screen& screen : screens) {
      Play(screen.there);
      Look(screen.name);
    }
  }
};

TEST_P(EveryLanguage, ShowsEveryMainPageAndDialogWithinItsBoxes) { Visit(kScreens); }

TEST_P(EveryLanguage, ShowsAChassisFanAndTheFlashUtilityWithinTheirBoxes) { Visit(kFanAndFlashScreens); }

// The tooltip of a point of the fan curve, held by the pointer on the second fan's manual curve.
TEST_P(EveryLanguage, ShowsTheFanCurvesTooltipWithinItsBox) {
  constexpr gui::Position kGraph = {335, 254};
  constexpr gui::Position kSecondFan = {197, 333};
  constexpr gui::Position kManualMode = {661, 582};
  EnterInLanguage();
  Play({sim::kF6, sim::Wait(500ms), sim::Click(kSecondFan.x, kSecondFan.y), sim::Click(kManualMode.x, kManualMode.y),
        sim::Wait(500ms)});
  const uefi::FanCurve curve =
      ScaleFanCurvePoints(PublishedFanProfiles()[1].manual, gui::kFanGraphWidth, gui::kFanGraphHeight);
  const gui::Position point = {kGraph.x + curve.x[2], kGraph.y + curve.y[2]};
  Play({sim::MoveTo(point.x, point.y), sim::ButtonDown(), sim::MoveTo(point.x + 10, point.y - 10), sim::Wait(100ms)});
  Look("fan_tooltip");
  Play({sim::ButtonUp()});
}

bool ShowsLabel(const gui::CView& view, TextView text) {
  if (!view.IsVisible()) return false;
  if (const auto* label = gui::ComponentAs<gui::CTextLabel>(&view); label && label->GetText() == text) return true;
  for (const gui::CView& child : view.Children()) {
    if (ShowsLabel(child, text)) return true;
  }
  return false;
}

// The clock's weekday and the switches' halves are the toolkit's own words; they change with the language at once.
TEST_F(SetupTest, TheWidgetsOwnWordsFollowTheLanguage) {
  const auto shows = [](TextView text) { return ShowsLabel(gui::CDesktop::Instance().GetView(), text); };
  EXPECT_EQ(Enter({sim::Wait(300ms), sim::kRight, sim::Wait(800ms)}), sim::Ending::kPaused);
  EXPECT_TRUE(shows(u"Friday"));
  EXPECT_TRUE(shows(u"On"));
  // Main's first row chooses the language; French is the second.
  Play({sim::kLeft, sim::Wait(800ms), sim::kEnter, sim::kDown, sim::kEnter, sim::Wait(300ms)});
  EXPECT_TRUE(shows(u"Vendredi"));
  // So do the chooser's own prompt and, in the help line, its help.
  EXPECT_TRUE(shows(u"Langue du système"));
  EXPECT_TRUE(shows(u"Choisit la langue de la configuration."));
  Play({sim::kRight, sim::Wait(800ms)});
  EXPECT_TRUE(shows(u"Oui"));
  EXPECT_FALSE(shows(u"On"));
}

// The chooser's names are setup's own strings, and so become its prompt and help, in every language once the screen is
// shown.
TEST_F(SetupTest, TheLanguageChooserTakesItsStringsFromSetupsOwnPackage) {
  EXPECT_EQ(Enter({sim::Wait(300ms)}), sim::Ending::kPaused);
  const engine::ControlRecord* chooser = ControlOf(*FocusedNode());
  ASSERT_NE(chooser, nullptr);
  const uefi::HiiHandle own = engine::EngineHiiHandle();
  EXPECT_EQ(chooser->hii_handle, own);
  ASSERT_TRUE(chooser->choices);
  const std::vector<engine::Language>& languages = engine::LanguageList();
  ASSERT_EQ(chooser->choices->size(), languages.size());
  for (size_t i = 0; i < languages.size(); ++i) {
    EXPECT_EQ((*chooser->choices)[i].text, languages[i].name_id);
    EXPECT_EQ(engine::GetHiiString(own, languages[i].name_id, "ja-JP"), languages[i].name);
  }
  EXPECT_EQ(engine::GetHiiString(own, chooser->prompt), u"System Language");
  EXPECT_EQ(engine::GetHiiString(own, chooser->prompt, "fr-FR"), u"Langue du système");
  EXPECT_EQ(engine::GetHiiString(own, chooser->help, "fr-FR"), u"Choisit la langue de la configuration.");
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryLanguage,
                         testing::Values(Setting{"en-US"}, Setting{"fr-FR"}, Setting{"de-DE"}, Setting{"es-ES"},
                                         Setting{"ru-RU"}, Setting{"ja-JP"}, Setting{"ko-KR"}, Setting{"chs"},
                                         Setting{"zh-cht"}, Setting{"en-US", {1920, 1080}}),
                         [](const testing::TestParamInfo<Setting>& info) {
                           std::string name = info.param.language;
                           std::erase(name, '-');
                           return name + "_" + std::to_string(info.param.mode.width);
                         });

}  // namespace
}  // namespace frontend
