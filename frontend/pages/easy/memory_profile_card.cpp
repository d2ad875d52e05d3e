/*
 * Shows the memory profiles that the board offers in a drop-down, with a description of the
 * current one beside it. RefreshProfileDropDown() asks the board for the options and the current
 * profile and stores both; the drop-down and the label read them from that state through
 * callbacks. A choice goes straight to the board and does not wait for the page to be left.
 */
#include "frontend/pages/easy/memory_profile_card.h"

#include "engine/hii/strings.h"
#include "frontend/monitor/hardware_monitor.h"
#include "frontend/pages/easy/card.h"
#include "platform/base/lifetime.h"
#include "strings/common.h"
#include "strings/easy.h"

namespace frontend {
namespace {

using Profiles = uefi::MemoryProfileProtocol::Profiles;

constexpr Layout kProfileDropDown = theme::kDropDown + attr::TextSize(kCardTextSize);

struct MemoryProfileChoice {
  // Relies on "Disabled" being the last option in each list that OptionsFor() returns. It is also
  // in the initial list, so `options` is not empty and the subtraction cannot wrap.
  size_t disabled_index() const { return options.size() - 1; }

  std::vector<uefi::StringId> options = {str::kDisabled};
  size_t current = 0;
  Weak<UiNode> card;
};

MemoryProfileChoice& State() { return StateOf<Lifetime::kRun, MemoryProfileChoice>(); }

std::vector<uefi::StringId> OptionsFor(Profiles profiles) {
  switch (profiles) {
    case Profiles::kFirst:
      return {str::kFirstMemoryProfile, str::kDisabled};
    case Profiles::kSecond:
      return {str::kSecondMemoryProfile, str::kDisabled};
    case Profiles::kBoth:
      return {str::kFirstMemoryProfile, str::kSecondMemoryProfile, str::kDisabled};
    default:
      return {str::kDisabled};
  }
}

std::vector<Text> OptionTexts() {
  std::vector<Text> texts;
  for (const uefi::StringId option : State().options) texts.push_back(engine::EngineString(option));
  return texts;
}

Text Description() {
  if (State().current == State().disabled_index()) return engine::EngineString(str::kDisabled);
  // A current index below the disabled one means that the last refresh found a board with
  // profiles, which is why the pointer is not tested here.
  const auto& description = MemoryProfiles()->description;
  const TextView text(description, std::size(description));
  // The text ends at the first NUL; if the array has none, all of it is taken.
  return Text(text.substr(0, text.find(u'\0')));
}

void OnProfileChosen(size_t option) {
  MemoryProfileChoice& state = State();
  uefi::MemoryProfileProtocol* board = MemoryProfiles();
  // The position in the list is the number sent to the board, "Disabled" included: with both
  // profiles on offer it is sent as 2. `current` moves only if the board accepts.
  if (board != nullptr && !IsError(board->SelectProfile(static_cast<uint8_t>(option)))) state.current = option;
  // Runs after a refusal too, so that the controls go back to the option still in force.
  Refresh(state.card->root());
}

}  // namespace

PageItemDesc MemoryProfileCard() {
  constexpr int kWidth = 136;
  const Choice choice = {.entries = OptionTexts, .current = [] { return State().current; }, .choose = OnProfileChosen};
  return Card(grid::kMemoryProfile, art::kCardMemoryProfile, str::kMemoryProfileTitle)
      .Named(State().card)
      .Holding({
          Label(Description, theme::kCaption).At(CardPlace::kPadding + kWidth + 10, 36, 122, 42),
          DropDown(choice, kProfileDropDown).At(CardPlace::kPadding, 42, kWidth, theme::kFieldHeight),
      });
}

void RefreshProfileDropDown(bool force_disabled) {
  MemoryProfileChoice& state = State();
  uefi::MemoryProfileProtocol* board = MemoryProfiles();
  state.options = OptionsFor(board ? board->QueryProfiles() : Profiles::kNone);

  uint8_t current = uefi::MemoryProfileProtocol::kNoProfile;
  if (board != nullptr && !force_disabled) Discard(board->GetCurrentProfile(&current));
  // Whatever lies past the profiles becomes "Disabled": with one profile on offer its index is 1,
  // so a reported 1 or 2 both end there. kNoProfile must therefore not be smaller than 2, the
  // highest disabled index.
  state.current = std::min<size_t>(current, state.disabled_index());
  Refresh(*state.card);
}

}  // namespace frontend
