#include "gui/widgets/widget_words.h"

#include "gui/render/desktop.h"
#include "platform/base/global.h"

namespace gui {
namespace {

constinit Global<WidgetWords> words;

}  // namespace

const WidgetWords& Words() { return *words; }

void SetWords(WidgetWords new_words) {
  if (new_words == *words) return;
  *words = std::move(new_words);
  if (CDesktop::Exists()) CDesktop::Instance().GetView().Broadcast(NotifyCode::kWordsChanged);
}

}  // namespace gui
