#include "boot/options/boot_popup.h"

#include "boot/options/launch.h"
#include "boot/options/order_variables.h"
#include "boot/state.h"
#include "engine/front_end.h"
#include "engine/variables/cache.h"
#include "platform/base/lifetime.h"

namespace boot {
namespace {

constexpr EntryOrder kOrder = EntryOrder::kBootOrder;

// Made afresh each time setup shows the boot menu.
struct BootPopup {
  std::vector<Text> names;
  uint16_t choice = 0;
};
BootPopup& Popup() { return StateOf<Lifetime::kRun, BootPopup>(); }

}  // namespace

Status BuildBootPopupList() {
  engine::AttachedFrontEnd().PrepareSetupEntry();
  PublishBootNowCount();
  TRY(engine::LoadVariableCache(&engine::StandardDefaults()));
  std::vector<Text>& names = Popup().names;
  names.resize(CountBootPopupEntries());
  for (size_t i = 0; i < names.size(); ++i) names[i] = GetBootEntryName(i, kOrder).value_or(Text());
  return Status::kSuccess;
}

const std::vector<Text>& BootPopupList() { return Popup().names; }

uint16_t& BootPopupChoice() { return Popup().choice; }

void BootFromPopup() {
  if (State().enter_setup) return;
  // A boot option that returns may have run setup again in the meantime, which made a new menu.
  const uint16_t choice = Popup().choice;
  Discard(BootPopupEntry(choice, kOrder));
  for (size_t i = 0; i < CountBootPopupEntries(); ++i) {
    if (i != choice && !IsBootEntryDisabled(i, kOrder)) Discard(BootPopupEntry(i, kOrder));
  }
}

}  // namespace boot
