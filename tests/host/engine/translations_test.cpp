// The string packages as the firmware reads them: every language has every text, and a translation formats the same
// arguments as its English, or a formatter would read the wrong ones. A board's facts, which read alike in every
// language, are in English alone.
#include "board/setup/storage.h"
#include "engine/hii/strings.h"
#include "tests/host/engine/engine_fixture.h"

namespace engine {
namespace {

constexpr std::string_view kLanguages[] = {"en-US", "fr-FR", "zh-cht", "chs",  "ja-JP",
                                           "de-DE", "es-ES", "ru-RU",  "ko-KR"};

// The conversions of the engine's formatter, as "%02d" or "%ld"; "%%" prints a percent sign and takes nothing.
std::vector<std::string> Placeholders(TextView text) {
  std::vector<std::string> found;
  for (size_t start = text.find(u'%'); start != TextView::npos; start = text.find(u'%', start + 1)) {
    size_t end = text.find_first_not_of(u"-+0123456789.*", start + 1);
    if (end < text.size() && text[end] == u'l') ++end;
    if (end >= text.size()) break;
    if (TextView(u"acdgprstuxX").find(text[end]) != TextView::npos) {
      found.push_back(Narrow(text.substr(start, end - start + 1)));
    }
    start = end;  // Past a conversion, or past the second sign of "%%".
  }
  return found;
}

class Translations : public EngineTest {
 protected:
  // The number of texts checked, so that a package that lost its strings cannot pass.
  size_t ExpectEveryLanguageLikeEnglish(HiiHandle handle) {
    EXPECT_EQ(GetSupportedLanguages(handle), "en-US;fr-FR;zh-cht;chs;ja-JP;de-DE;es-ES;ru-RU;ko-KR");
    size_t checked = 0;
    for (uefi::StringId id = 1; id <= machine.hii.StringCount(handle); ++id) {
      const auto english = machine.hii.String(handle, id, "en-US");
      if (!english) continue;
      ++checked;
      for (const std::string_view language : kLanguages) {
        const auto text = machine.hii.String(handle, id, language);
        if (!text) {
          EXPECT_EQ(*english, u"N/A") << language << " lacks string " << id << ", " << Narrow(*english);
          EXPECT_EQ(GetHiiString(handle, id, language), english) << language << " cannot show fact " << id;
          continue;
        }
        EXPECT_EQ(Placeholders(*text), Placeholders(*english)) << language << ": " << Narrow(*text);
      }
    }
    return checked;
  }
};

TEST(Placeholders, AreTheFormatterConversions) {
  EXPECT_THAT(Placeholders(u"%d%% of %-8s, %02x:%ld %g %r"),
              testing::ElementsAre("%d", "%-8s", "%02x", "%ld", "%g", "%r"));
  EXPECT_THAT(Placeholders(u"50% (%) 100%"), testing::IsEmpty());
}

TEST_F(Translations, TheDriversTextsComeInNineLanguagesWithTheirPlaceholders) {
  EXPECT_GT(ExpectEveryLanguageLikeEnglish(EngineHiiHandle()), 150u);
  EXPECT_EQ(machine.hii.String(EngineHiiHandle(), 1, "ko-KR"), u"한국어");
}

TEST_F(Translations, TheBoardsFormsComeInNineLanguagesWithTheirPlaceholders) {
  EXPECT_GT(ExpectEveryLanguageLikeEnglish(machine.hii.Add(board::FormPackages())), 400u);
}

}  // namespace
}  // namespace engine
