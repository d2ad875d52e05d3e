// Finding settings by a word of their English prompt.
#include "frontend/pages/search/setting_search.h"

#include "engine/hii/languages.h"
#include "engine/hii/strings.h"
#include "tests/host/engine/engine_fixture.h"

namespace frontend {
namespace {

using namespace support::ifr;
using testing::ElementsAre;
using testing::SizeIs;

// Questions on this form must be found, whereas those on the excluded form must not, even when
// their prompt matches.
constexpr engine::FormId kSearchedForm = 10009;
constexpr engine::FormId kExcludedForm = 10082;

class SettingSearchTest : public engine::EngineTest {
 protected:
  // Keeps the order in which FindSettings returns its matches, so the cases check that order too.
  static std::vector<uint16_t> Found(TextView query) {
    std::vector<uint16_t> keys;
    for (const ControlKey& key : FindSettings(query)) keys.push_back(key.key);
    return keys;
  }
};

// Length counts characters of any kind: "a " passes with its space, while a single space or letter
// does not. One digit is enough by itself.
TEST(SettingSearch, AQueryHasTwoCharactersOrIsOneDigit) {
  for (const auto& [query, searchable] : std::vector<std::pair<TextView, bool>>{
           {u"", false}, {u"a", false}, {u" ", false}, {u"7", true}, {u"ab", true}, {u"a ", true}}) {
    EXPECT_EQ(IsSearchableQuery(query), searchable) << Narrow(query);
  }
}

TEST_F(SettingSearchTest, FindsSettingsOfTheBoardsFormsByTheirEnglishPrompt) {
  // The driver's block has the same 8 bytes as the form set's "Settings" store, which the
  // questions lie in.
  driver.blocks[u"Settings"] = Bytes(8);
  const Bytes board =
      FormSet({VarStore(kStore, "Settings", 8),
               All({Form(kSearchedForm, {OneOf({10, 0}, {Choice<uint8_t>(90, 0)}), Checkbox({11, 1}), Numeric({12, 2}),
                                         String({13, 3}, 2), Goto(14, 10010), Password({15, 4}, 1)}),
                    Form(10010, {Numeric({16, 5})}), Form(kExcludedForm, {Numeric({17, 6})})})},
              engine::kBoardFormSetGuid);
  Enter(board, {{10, u"Boot Mode"},
                {11, u"Fast BOOT"},
                {12, u"Reboot Delay"},
                {13, u"Boot Name"},
                {14, u"Boot Options"},
                {15, u"Boot Password"},
                {16, u"Other"},
                {17, u"Hidden boot"},
                {90, u"x"}});
  // Case is ignored and a match may lie inside a word, as in "Reboot". Left out are 14, a link to
  // a page, 15, a password, and 17, which is on the excluded form.
  EXPECT_THAT(Found(u"boot"), ElementsAre(10, 11, 12, 13));
  EXPECT_THAT(Found(u"OTH"), ElementsAre(16));
  EXPECT_EQ(FindSettings(u"fast")[0],
            (ControlKey{11, Control(11, engine::kBoardFormSetGuid).second_key, kSearchedForm}));

  // Setup in French still searches the English prompts, and shows the French ones.
  const uefi::HiiHandle strings = Control(10, engine::kBoardFormSetGuid).hii_handle;
  // Only prompt 11 gets a French text. It must still be found by its English words, and "rapide"
  // must find nothing.
  engine::SetHiiStringInLanguage(strings, 11, "fr-FR", u"Démarrage rapide");
  engine::PlatformLanguageCache() = "fr-FR";
  EXPECT_THAT(Found(u"fast boot"), ElementsAre(11));
  EXPECT_THAT(Found(u"rapide"), ElementsAre());
}

TEST_F(SettingSearchTest, HasNoLimitOfMatchesAndCutsALongQuery) {
  constexpr uint16_t kFirst = 100;
  constexpr uint16_t kCount = 600;
  Bytes questions;
  support::Strings prompts;
  for (uint16_t id = kFirst; id < kFirst + kCount; ++id) {
    const Bytes question = Numeric({id, 0});
    questions.insert(questions.end(), question.begin(), question.end());
    // Every prompt is kLongestQuery times "x" followed by " boot", so the first search has to look
    // past that length to match.
    prompts[id] = Text(kLongestQuery, u'x') + u" boot";
  }
  Enter(FormSet({VarStore(kStore, "Settings", 8), Form(kSearchedForm, {questions})}, engine::kBoardFormSetGuid),
        prompts);
  EXPECT_THAT(FindSettings(u"BOOT"), SizeIs(kCount));
  // Cut to kLongestQuery characters, the query is just the run of "X" and matches all 600 prompts;
  // uncut, it would match none.
  EXPECT_THAT(FindSettings(Text(kLongestQuery, u'X') + u" nothing like it"), SizeIs(kCount));
}

}  // namespace
}  // namespace frontend
