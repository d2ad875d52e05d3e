#include "frontend/storage/setting_list.h"

#include <algorithm>

#include "engine/database/database.h"
#include "frontend/storage/change_log.h"
#include "platform/base/format.h"

namespace frontend {
namespace {

constexpr TextView kByteOrderMark = u"\uFEFF";
constexpr TextView kLineEnd = u"\r\n";
// Beside those whose changes are not logged either.
constexpr engine::FormId kOmittedForms[] = {10026, 10027, 10497};

bool IsInSettingList(const engine::PageRecord& page) {
  return IsListedPage(page) && page.form_set.guid == engine::kBoardFormSetGuid && !page.driver_page &&
         std::ranges::count(kOmittedForms, page.form_id) == 0;
}

}  // namespace

Text BuildSettingList() {
  Text lines;
  for (const Ref<engine::PageRecord>& page : engine::PageList()) {
    if (!IsInSettingList(*page)) continue;
    for (const Ref<engine::ControlRecord>& control : page->controls()) {
      if (!IsListedSetting(*control)) continue;
      const Text value = SettingValueText(*control, engine::VariableCache());
      lines += Format(u"%s [%s]", SettingPrompt(*control), value).substr(0, kLongestSettingLine);
      lines += kLineEnd;
    }
  }
  return lines.empty() ? Text() : Format(u"%s%s%s", kByteOrderMark, TimeStamp(), kLineEnd) + lines;
}

}  // namespace frontend
