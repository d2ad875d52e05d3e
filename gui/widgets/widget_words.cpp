#include "gui/widgets/widget_words.h"

#include "gui/render/desktop.h"
#include "platform/base/lifetime.h"

namespace gui {
namespace {

WidgetWords& State() { return StateOf<Lifetime::kSession, WidgetWords>(); }

}  // namespace

const WidgetWords& Words() { return State(); }

void SetWords(WidgetWords new_words) {
  if (new_words == State()) return;
  State() = std::move(new_words);
  if (CDesktop::Exists()) CDesktop::Instance().GetView().Broadcast(NotifyCode::kWordsChanged);
}

}  // namespace gui
