#include "boot/options/boot_popup.h"

#include "boot/options/launch.h"
#include "boot/options/order_variables.h"
#include "boot/state.h"
#include "engine/front_end.h"
#include "engine/variables/cache.h"
#include "platform/base/global.h"

namespace boot {
namespace {

constexpr EntryOrder kOrder = EntryOrder::kBootOrder;

struct BootPopup {
  std::vector<Text> names;
  uint16_t choice = 0;
};
constinit Global<BootPopup> popup;

}  // namespace

Status BuildBootPopupList() {
  engine::AttachedFrontEnd().PrepareSetupEntry();
  PublishBootNowCount();
  TRY(engine::LoadVariableCache(&engine::StandardDefaults()));
  popup->names.resize(CountBootPopupEntries());
  for (size_t i = 0; i < popup->names.size(); ++i) popup->names[i] = GetBootEntryName(i, kOrder).value_or(Text());
  return Status::kSuccess;
}

const std::vector<Text>& BootPopupList() { return popup->names; }

uint16_t& BootPopupChoice() { return popup->choice; }

void BootFromPopup() {
  if (State().enter_setup) return;
  Discard(BootPopupEntry(popup->choice, kOrder));
  for (size_t i = 0; i < CountBootPopupEntries(); ++i) {
    if (i != popup->choice && !IsBootEntryDisabled(i, kOrder)) Discard(BootPopupEntry(i, kOrder));
  }
}

}  // namespace boot
