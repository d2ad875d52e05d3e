/*
 * Lets the user step through the tuning presets and shows the chosen one as a gauge, bars and a
 * coloured name. The arrows, both pictures and the name all go through Choose(), which stores the
 * preset and redraws with animation. Nothing is applied here: the page fetches the preset with
 * ChosenPreset() when it commits. ReadPresetState() replaces the stored preset with the one from
 * the settings and redraws without animation.
 */
#include "frontend/pages/easy/tuning_card.h"

#include <algorithm>
#include <array>

#include "boot/hooks/platform_probes.h"
#include "engine/hii/strings.h"
#include "frontend/pages/easy/card.h"
#include "gui/widgets/image_button.h"
#include "gui/widgets/item_button.h"
#include "platform/base/lifetime.h"
#include "strings/easy.h"

namespace frontend {
namespace {

struct PresetLook {
  uefi::StringId name;
  gfx::Colour colour;
  uint16_t gauge;
  uint16_t bars;
};

// Indexed by the number of the TuningPreset, so the rows must stand in the order of that
// enumeration.
constexpr std::array<PresetLook, kTuningPresetCount> kPresetLooks = {{
    {str::kPresetPowerSaving, 0xFF6CE55A, art::kPowerSavingGauge, art::kPowerSavingBars},
    {str::kPresetNormal, 0xFFFFFFFF, art::kNormalGauge, art::kNormalBars},
    {str::kPresetOptimal, 0xFFFF0037, art::kOptimalGauge, art::kOptimalBars},
    {str::kPresetCustomized, 0xFF1CECFE, art::kCustomizedGauge, art::kCustomizedBars},
}};

constexpr Layout kExplanation = theme::kCaption + attr::LabelVAlign(Align::kStart);
constexpr Layout kBarName = theme::kCaption + attr::TextColour(theme::kSoftText);
constexpr Layout kStepperButton = theme::kDialogButton + attr::MarginX(0) + attr::Y(174) + attr::Height(34);
// The fill is the same while active, so the name keeps its background when it has the focus; the
// place between the arrows runs from 52 to 235.
constexpr Layout kPresetName = kStepperButton + attr::X(52) + attr::Width(183) + attr::TextSize(16) +
                               attr::FillColour(theme::kField) + attr::FillColour.WhileActive(theme::kField);

struct Tuning {
  TuningPreset preset = TuningPreset::kNormal;
  Weak<UiNode> gauge;
  Weak<UiNode> bars;
  Weak<UiNode> name;
};

Tuning& State() { return StateOf<Lifetime::kRun, Tuning>(); }

const PresetLook& ChosenLook() { return kPresetLooks[static_cast<size_t>(State().preset)]; }

void ShowPicture(UiNode& node, gui::ImageRef image, std::optional<gui::CImageButton::ChangeOver> change_over) {
  auto* button = node.WidgetAs<gui::CImageButton>();
  // Without a change-over, or if the node has no image button, the picture is simply replaced
  // through its attribute.
  if (button == nullptr || !change_over) return node.Amend(attr::Image(image));
  // The kind of change-over and the new image are both set before the fade starts, which needs
  // them.
  button->SetChangeOver(*change_over);
  button->SetImageButtonImage(image);
  button->StartImageCrossFade();
}

// The pictures are changed one by one; the name needs a refresh as well, because its text comes
// from a callback that reads the chosen look.
void RefreshPresetView(bool animate) {
  using ChangeOver = gui::CImageButton::ChangeOver;
  const Tuning& state = State();
  const PresetLook& look = ChosenLook();
  ShowPicture(*state.gauge, look.gauge, animate ? std::optional(ChangeOver::kSlide) : std::nullopt);
  ShowPicture(*state.bars, look.bars, animate ? std::optional(ChangeOver::kGrow) : std::nullopt);
  state.name->Amend(attr::TextColour(look.colour));
  Refresh(*state.name);
}

bool OffersPowerSaving() {
  constexpr uint8_t kPlatformsWithout[] = {3, 4, 5};
  const Result<boot::PlatformType> platform = boot::ReadPlatformTypeByte();
  // If the platform type cannot be read, the list of platforms excludes nothing and the processor
  // check alone decides.
  return !(platform && std::ranges::count(kPlatformsWithout, platform->kind)) && !boot::MatchCpuModel800F8();
}

TuningPreset FirstOffered() { return OffersPowerSaving() ? TuningPreset::kPowerSaving : TuningPreset::kNormal; }

// "Customized" only describes settings that were made elsewhere, and cannot be chosen.
constexpr TuningPreset kLastOffered = TuningPreset::kOptimal;

// Changes the state and the view only. The choice is lost if ReadPresetState() finds a preset in
// the settings before the page commits.
void Choose(TuningPreset preset) {
  State().preset = preset;
  RefreshPresetView(true);
}

// Does no range check; the two callers below compare with the ends first.
TuningPreset Stepped(int step) { return static_cast<TuningPreset>(static_cast<int>(State().preset) + step); }

// Optimal wraps to the first preset on offer. Customized is not below Optimal either, so it goes
// there too.
void OnPresetNext() { Choose(State().preset < kLastOffered ? Stepped(1) : FirstOffered()); }
// The first preset on offer wraps to Optimal, and Customized steps down to Optimal. Where power
// saving is not offered, Normal is the first and wraps.
void OnPresetPrevious() { Choose(State().preset > FirstOffered() ? Stepped(-1) : kLastOffered); }

// The y position and the height come from kStepperButton, so both arrows line up with the name
// between them.
PageItemDesc ArrowButton(int x, gui::ImageRef arrow, gui::ImageRef active_arrow, Action action) {
  return Item<gui::CItemButton>(kStepperButton)
      .With(attr::X(x))
      .With(attr::Width(34))
      .With(attr::Image(arrow))
      .With(attr::Image.Focused(active_arrow))
      .With(attr::Image.Hovered(active_arrow))
      .TakingFocus()
      .OnActivate(std::move(action));
}

}  // namespace

PageItemDesc TuningCard() {
  // The bars and the three names over them share this left edge and width, ending at 141 + 132 =
  // 273, which leaves the usual 14 pixels of padding.
  constexpr int kBarsX = 141;
  constexpr int kBarsWidth = 132;
  Tuning& state = State();
  return Card(grid::kTuning, art::kCardTuning, str::kSystemTuning)
      .Holding({
          Label(str::kSystemTuningHint, kExplanation).At(CardPlace::kPadding, 33, grid::kTuning.inner_width(), 34),
          Item<gui::CImageButton>().At(CardPlace::kPadding, 68, 112, 96).OnActivate(OnPresetNext).Named(state.gauge),
          Item<gui::CImageButton>().At(kBarsX, 68, kBarsWidth, 96).OnActivate(OnPresetNext).Named(state.bars),
          Label(str::kQuiet, kBarName).At(kBarsX, 68, kBarsWidth, 18),
          Label(str::kPerformance, kBarName).At(kBarsX, 100, kBarsWidth, 18),
          Label(str::kEnergySaving, kBarName).At(kBarsX, 132, kBarsWidth, 18),
          ArrowButton(CardPlace::kPadding, art::kPresetPrevious, art::kPresetPreviousActive, OnPresetPrevious),
          Button([] { return engine::EngineString(ChosenLook().name); }, kPresetName, OnPresetNext).Named(state.name),
          ArrowButton(239, art::kPresetNext, art::kPresetNextActive, OnPresetNext),
      });
}

void ReadPresetState() {
  // If the settings give no preset, the one on show stays. A larger number than Customized is cut
  // down to it, which keeps the index into kPresetLooks in range.
  State().preset = std::min(GetTuningPresetState().value_or(State().preset), TuningPreset::kCustomized);
  RefreshPresetView(false);
}

TuningPreset ChosenPreset() { return State().preset; }

}  // namespace frontend
