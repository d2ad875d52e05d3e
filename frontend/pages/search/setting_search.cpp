#include "frontend/pages/search/setting_search.h"

#include <algorithm>

#include "engine/database/database.h"
#include "engine/database/special_controls.h"
#include "engine/hii/strings.h"

namespace frontend {
namespace {

using engine::ControlType;

// Pages that only the board's code opens, and those whose rows are not settings of their own. Two appear twice.
constexpr engine::FormId kExcludedForms[] = {10082, 10005, 10081, 10261, 10038, 10025, 10022, 10023, 10024,
                                             10038, 10081, 10259, 10027, 10028, 10275, 10041, 10069, 10070,
                                             10075, 10072, 10073, 10053, 10054, 10055, 10056};

constexpr std::string_view kSearchLanguage = "en-US";

bool IsSearchedPage(const engine::PageRecord& page) {
  return page.IsLive() && page.form_id != 0 && std::ranges::count(kExcludedForms, page.form_id) == 0 &&
         page.form_set.guid == engine::kBoardFormSetGuid && !page.controls().empty();
}

bool IsSearchedControl(const engine::ControlRecord& control) {
  const bool setting = control.type == ControlType::kOneOf || control.type == ControlType::kCheckbox ||
                       control.type == ControlType::kNumeric || control.type == ControlType::kString;
  return setting && engine::GetConditionValue(control) == engine::kNotSpecial;
}

Text UpperCaseAscii(TextView text) {
  Text upper(text);
  for (char16_t& character : upper) character = ToUpperAscii(character);
  return upper;
}

// In English where the form has it, else in the language of setup.
Text SearchedPrompt(const engine::ControlRecord& control) {
  std::optional<Text> prompt = engine::GetHiiString(control.hii_handle, control.prompt, kSearchLanguage);
  if (!prompt) prompt = engine::GetHiiString(control.hii_handle, control.prompt);
  return UpperCaseAscii(prompt.value_or(Text()));
}

}  // namespace

bool IsSearchableQuery(TextView query) {
  return query.size() >= 2 || (query.size() == 1 && IsAsciiDigit(query.front()));
}

std::vector<ControlKey> FindSettings(TextView query) {
  const Text wanted = UpperCaseAscii(query.substr(0, kLongestQuery));
  std::vector<ControlKey> found;
  for (const Ref<engine::PageRecord>& page : engine::PageList()) {
    if (!IsSearchedPage(*page)) continue;
    for (const Ref<engine::ControlRecord>& control : page->controls()) {
      if (!IsSearchedControl(*control) || SearchedPrompt(*control).find(wanted) == Text::npos) continue;
      found.push_back({control->question_id, control->second_key, page->form_id});
    }
  }
  return found;
}

}  // namespace frontend
