/*
 * Puts the dashboard together from its cards and runs its life: building it late, entering,
 * leaving and reloading it. BuildEasyMode() only registers for the settings' moments and marks the
 * page as pending; the first entry, or an earlier BuildPendingEasyPage(), builds it. Entering
 * fills the cards from the cache and the sensors, and leaving commits the boot order and the
 * tuning preset. The commit and reload functions also run as settings callbacks, and so check
 * first that the dashboard is the current page.
 */
#include "frontend/pages/easy/easy_mode.h"

#include <utility>

#include "frontend/fans/fan_profiles.h"
#include "frontend/pages/advanced/advanced_mode.h"
#include "frontend/pages/chrome.h"
#include "frontend/pages/easy/boot_priority_card.h"
#include "frontend/pages/easy/card.h"
#include "frontend/pages/easy/memory_profile_card.h"
#include "frontend/pages/easy/sensor_cards.h"
#include "frontend/pages/easy/system_cards.h"
#include "frontend/pages/easy/tuning_card.h"
#include "frontend/pages/exit/change_review.h"
#include "frontend/pages/exit/confirmations.h"
#include "frontend/pages/list_popups.h"
#include "frontend/storage/settings.h"
#include "frontend/tree/navigation.h"
#include "platform/base/lifetime.h"
#include "strings/easy.h"

namespace frontend {
namespace {

constexpr Layout kBootMenuButton =
    theme::kDialogButton + theme::Icon(art::kBootMenuIcon, art::kBootMenuIconActive) + attr::MarginX(10);

// `root` owns the page and keeps it between visits. The weak references let one card's button act
// on another card.
struct EasyMode {
  bool page_pending = false;
  Ref<UiNode> root;
  Weak<UiNode> tuning_card;
  Weak<UiNode> faq_card;
};

EasyMode& State() { return StateOf<Lifetime::kRun, EasyMode>(); }

// The test of `root` comes first because EasyRoot() is null until the page is built, and a null
// CurrentPage() would then compare equal to it.
bool IsCurrent() { return State().root && CurrentPage() == EasyRoot(); }

PageItemDesc BootMenuCard() {
  return Card(grid::kBootMenu)
      .Holding({Button(str::kEasyBootMenu, kBootMenuButton, ShowBootMenu)
                    .At(CardPlace::kPadding, CardPlace::kPadding, grid::kBootMenu.inner_width(), 37)});
}

// The tuning card is named into the same weak reference that BootPriorityCard() takes, which is
// how "Switch all" finds the card to hide. FaqButton() and FaqCard() are tied together in the same
// way.
Ref<UiNode> BuildEasyPage() {
  EasyMode& state = State();
  // In a sliding page, Tab and every arrow key that a card has no use for lead on to the next.
  const Ref<UiNode> root = Item<gui::CSlidingPageContainer>(theme::kScreen)
                               .Holding({
                                   TopBar(str::kEasyModeTitle, {LanguageButton(), SearchButton(), LightingButton()}),
                                   InformationCard(),
                                   TemperatureCard(),
                                   ReadingsCard(),
                                   MemoryCard(),
                                   DrivesCard(),
                                   MemoryProfileCard(),
                                   FansCard(),
                                   FanCurveCard(),
                                   TuningCard().Named(state.tuning_card),
                                   BootPriorityCard(state.tuning_card),
                                   BootMenuCard(),
                                   BottomBar({
                                       Button(str::kEasyDefaults, theme::kBarButton, OnDefaultsKey),
                                       Button(str::kEasySaveAndExit, theme::kBarButton, OnSaveKey),
                                       Button(str::kEasyAdvancedMode, theme::kBarButton, LeaveEasyMode),
                                       FaqButton(state.faq_card),
                                   }),
                                   FaqCard(state.faq_card),
                               });
  root->SetName("easy");
  return root;
}

// The preset is synchronised before it is read, so that the tuning card shows the result.
// Rebuilding the boot list drops an order that was not committed, so a caller that wants to keep
// it must save first.
void ShowCachedSettings(bool defaults_loaded) {
  RefreshProfileDropDown(defaults_loaded);
  SyncTuningPreset();
  ReadPresetState();
  BuildEasyBootList();
}

}  // namespace

void BuildEasyMode() {
  SyncTuningPreset();
  TakePartInSettings(SettingsMoment::kBeforeWrite, CommitEasyModeChoices);
  TakePartInSettings(SettingsMoment::kReplaced, [] { ReloadEasyModeChoices(/*defaults_loaded=*/false); });
  TakePartInSettings(SettingsMoment::kDefaultsReplaced, [] { ReloadEasyModeChoices(/*defaults_loaded=*/true); });
  State().page_pending = true;
}

void BuildPendingEasyPage() {
  EasyMode& state = State();
  // The flag is cleared as it is tested, so later calls keep the page that exists. Before
  // BuildEasyMode() has set it, nothing is built and `root` stays null.
  if (std::exchange(state.page_pending, false)) state.root = BuildEasyPage();
}

UiNode* EasyRoot() { return State().root.get(); }

void EnterEasyMode() {
  BuildPendingEasyPage();
  if (!State().root) return;
  UiNode& root = *State().root;
  // The page may have been left by another road than LeaveEasyMode().
  SaveEasyBootOrder();
  ShowCachedSettings(/*defaults_loaded=*/false);
  UpdateNodeTexts(root);
  EnterPage(root);

  // The preview draws the first published profile, so the profiles are built before it is
  // refreshed.
  BuildFanProfiles();
  RefreshFanCurvePreview();
  ReadAllSensors();
  // Comes after the readings, because the spinners go by the speeds stored there.
  RefreshFanSpinners(true);
}

void LeaveEasyMode() {
  RefreshFanSpinners(false);
  // Must come before the change of page: once the dashboard is no longer current, this call does
  // nothing.
  CommitEasyModeChoices();
  ReturnToAdvancedMode();
}

void OnModeToggleKey() {
  if (IsLastShown(AdvancedRoot())) {
    EnterEasyMode();
  } else if (IsLastShown(EasyRoot())) {
    LeaveEasyMode();
  }
}

void CommitEasyModeChoices() {
  if (!IsCurrent()) return;
  SaveEasyBootOrder();
  ApplyTuningPreset(ChosenPreset());
}

void ReloadEasyModeChoices(bool defaults_loaded) {
  if (!IsCurrent()) return;
  ShowCachedSettings(defaults_loaded);
}

}  // namespace frontend
