// Texts made at run time, under one string id in every language.
#include "frontend/localised_text.h"

#include "engine/hii/strings.h"
#include "strings/advanced.h"
#include "tests/host/setup/setup_fixture.h"

namespace frontend {
namespace {

// One format call must reach each language's copy of the string, so the loop reads the id back in
// three languages.
TEST_F(SetupTest, AFormattedTextIsSetInEveryLanguageAndCut) {
  const uefi::HiiHandle strings = engine::EngineHiiHandle();
  ASSERT_OK(SetHiiStringPrintf(strings, str::kHardwareMonitor, u"%d fans", 3));
  for (const std::string_view language : {"en-US", "fr-FR", "ru-RU"}) {
    EXPECT_EQ(engine::GetHiiString(strings, str::kHardwareMonitor, language), Text(u"3 fans")) << language;
  }
  // 2000 characters go in and 1023 come back: an overlong text is shortened and still counts as
  // success.
  ASSERT_OK(SetHiiStringEverywhere(strings, str::kHardwareMonitor, Text(2000, u'x')));
  EXPECT_EQ(engine::GetHiiString(strings, str::kHardwareMonitor)->size(), 1023u);
}

TEST_F(SetupTest, AStringThatThePackageLacksIsAnError) {
  // The id must already exist in the package; setting it doesn't add a string.
  EXPECT_TRUE(IsError(SetHiiStringEverywhere(engine::EngineHiiHandle(), 0x7FFF, u"Nowhere")));
}

}  // namespace
}  // namespace frontend
