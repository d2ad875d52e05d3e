#include "engine/hii/strings.h"

#include "engine/hii/color_escape.h"
#include "engine/hii/console_font.h"
#include "engine/hii/languages.h"
#include "engine/hii/title_strings.h"
#include "strings/engine.h"
#include "tests/host/engine/engine_fixture.h"

namespace engine {
namespace {

using Strings = EngineTest;

TEST(Languages, TheClosestSupportedOneIsChosen) {
  const std::tuple<const char*, const char*, std::optional<std::string>> cases[] = {
      {"fr-FR;en-US", "en", "en-US"}, {"en-GB;en-AU", "en-US", "en-AU"},    {"en-GB;en-US;en-AU", "en-US", "en-US"},
      {"de-DE;;en", "en-US", "en"},   {"es-ES;eng", "en-US", std::nullopt}, {"", "en-US", std::nullopt},
  };
  for (const auto& [supported, wanted, expected] : cases) {
    EXPECT_EQ(MatchLanguage(supported, {wanted}), expected) << supported;
  }
}

TEST_F(Strings, ALookUpFallsBackUntilSomeLanguageHasTheString) {
  const Text long_text(300, u'x');
  const HiiHandle handle = machine.hii.Add(
      sim::PackageList(kOtherGuid, {sim::StringPackage("fr-FR", {{1, u"Français"}, {2, u"Oui"}}),
                                    sim::StringPackage("de-DE", {{1, u"Deutsch"}, {2, u"Ja"}, {3, long_text}})}));
  EXPECT_EQ(PlatformLanguageCache(), "en-US");
  EXPECT_EQ(GetHiiString(handle, 2), u"Oui");
  EXPECT_EQ(GetHiiString(handle, 2, "de"), u"Ja");
  EXPECT_EQ(GetHiiString(handle, 3), long_text);
  EXPECT_EQ(GetHiiString(handle, 4), std::nullopt);
}

TEST_F(Strings, WhileWatchedALanguageThatComesOrGoesIsSeen) {
  const HiiHandle handle =
      machine.hii.Add(sim::PackageList(kOtherGuid, {sim::StringPackage("fr-FR", {{1, u"Français"}, {2, u"Oui"}})}));
  WatchStringPackages();
  EXPECT_EQ(GetSupportedLanguages(handle), "fr-FR");
  EXPECT_EQ(GetHiiString(handle, 2, "de"), u"Oui");

  machine.hii.Update(handle,
                     sim::PackageList(kOtherGuid, {sim::StringPackage("de-DE", {{1, u"Deutsch"}, {2, u"Ja"}})}));
  EXPECT_EQ(GetSupportedLanguages(handle), "de-DE");
  EXPECT_EQ(GetHiiString(handle, 2, "de"), u"Ja");
  machine.hii.Remove(handle);
  EXPECT_EQ(GetSupportedLanguages(handle), "");
  UnwatchStringPackages();
}

TEST_F(Strings, NewStringsAndTitlesExistInEveryLanguage) {
  machine.variables.Set(u"PlatformLangCodes", uefi::kGlobalVariableGuid, sim::TerminatedBytes("en-US;xx;de-DE"));
  ASSERT_EQ(LanguageList().size(), 3u);
  EXPECT_EQ(LanguageList()[2].name, u"Deutsch");
  EXPECT_EQ(machine.hii.String(EngineHiiHandle(), LanguageList()[0].name_id, "de-DE"), u"English");

  FormatTitleStrings();
  FormatTitleStrings();
  EXPECT_THAT(Narrow(*GetHiiString(EngineHiiHandle(), str::kVersion, "de-DE")),
              testing::ContainsRegex("2.17.1246.*2019"));
  EXPECT_THAT(Narrow(EngineString(str::kSetupTitle)), testing::HasSubstr("2019"));
}

// The POST screen and the boot flow each load the list.
TEST_F(Strings, ALanguageListLoadedAgainKeepsTheNamesThatStillReadSo) {
  machine.variables.Set(u"PlatformLangCodes", uefi::kGlobalVariableGuid, sim::TerminatedBytes("en-US;fr-FR;de-DE"));
  LoadLanguageList();
  const std::vector<Language> first = LanguageList();
  ASSERT_EQ(SetHiiStringInLanguage(EngineHiiHandle(), first[1].name_id, "de-DE", u"Francais"), first[1].name_id);

  LoadLanguageList();
  const std::vector<Language>& again = LanguageList();
  EXPECT_EQ(again[0].name_id, first[0].name_id);
  EXPECT_EQ(again[2].name_id, first[2].name_id);
  EXPECT_NE(again[1].name_id, first[1].name_id);
  for (const char* language : {"en-US", "fr-FR", "de-DE"}) {
    EXPECT_EQ(machine.hii.String(EngineHiiHandle(), again[1].name_id, language), u"Français") << language;
  }

  // A list with a language more has the names in that language too.
  machine.variables.Set(u"PlatformLangCodes", uefi::kGlobalVariableGuid,
                        sim::TerminatedBytes("en-US;fr-FR;de-DE;es-ES"));
  LoadLanguageList();
  EXPECT_EQ(machine.hii.String(EngineHiiHandle(), LanguageList()[0].name_id, "es-ES"), u"English");
}

TEST_F(Strings, ANameAddedSoonShowsAtOnceAndReachesEveryLanguageOnceCompleted) {
  machine.variables.Set(u"PlatformLangCodes", uefi::kGlobalVariableGuid, sim::TerminatedBytes("en-US;fr-FR;de-DE"));
  PlatformLanguageCache() = "de-DE";
  const StringId id = AddSameStringAllLanguagesSoon(EngineHiiHandle(), u"Sata 0");
  ASSERT_NE(id, kNoString);
  EXPECT_EQ(GetHiiString(EngineHiiHandle(), id), u"Sata 0");
  EXPECT_NE(machine.hii.String(EngineHiiHandle(), id, "fr-FR"), u"Sata 0");

  CompleteDeferredStrings();
  for (const char* language : {"en-US", "fr-FR", "de-DE"}) {
    EXPECT_EQ(machine.hii.String(EngineHiiHandle(), id, language), u"Sata 0") << language;
  }
}

TEST_F(Strings, TextIsMeasuredInCellsAndRendered) {
  EXPECT_EQ(GetStringWidth(u"12345678"), 152u);
  EXPECT_EQ(GetMultiLineStringCells(EngineHiiHandle(), AddStringAllLanguages(EngineHiiHandle(), u"ab\r\nabcd\r\n")),
            4u);
  constexpr uefi::BltPixel kWhite{0xFF, 0xFF, 0xFF, 0}, kBlue{0x80, 0, 0, 0};
  const auto bitmap = RenderStringToBitmap(u"Hi", kWhite, kBlue);
  ASSERT_OK(bitmap);
  EXPECT_EQ(bitmap->width, 16u);
  ASSERT_EQ(bitmap->pixels.size(), 16 * uefi::kGlyphHeight);
  // The simulated glyphs are boxes, a pixel in from the sides and three from the top and the bottom.
  const auto at = [&](size_t x, size_t y) { return bitmap->pixels[y * 16 + x]; };
  EXPECT_EQ(at(0, 3), kBlue);
  EXPECT_EQ(at(1, 3), kWhite);
  EXPECT_EQ(at(9, uefi::kGlyphHeight - 4), kWhite);
  EXPECT_EQ(at(15, uefi::kGlyphHeight - 4), kBlue);
  EXPECT_EQ(at(9, uefi::kGlyphHeight - 3), kBlue);
}

TEST(ColorEscapes, AreReadOnlyWhenClosedInTime) {
  const auto parse = [](TextView text) {
    const auto escape = ParseColorEscape(text);
    return escape ? std::vector<size_t>{escape->first, escape->second, escape->last, escape->end}
                  : std::vector<size_t>();
  };
  EXPECT_THAT(parse(u"\x1B[1;33;40mText"), testing::ElementsAre(1, 33, 40, 9));
  EXPECT_THAT(parse(u"\x1B[m"), testing::ElementsAre(255, 255, 255, 2));
  for (const TextView text : {u"\x1B[33", u"\x1B[1;33;40;1m", u"plain"}) EXPECT_THAT(parse(text), testing::IsEmpty());
}

}  // namespace
}  // namespace engine
