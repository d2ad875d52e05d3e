#include "frontend/pages/fans/fan_control_page.h"

#include <array>
#include <functional>
#include <optional>

#include "frontend/fans/fan_profiles.h"
#include "frontend/pages/chrome.h"
#include "frontend/pages/easy/sensor_cards.h"
#include "frontend/tree/navigation.h"
#include "gui/core/application.h"
#include "gui/fan/fan_curve_container.h"
#include "gui/fan/fan_points.h"
#include "gui/widgets/image_toggle_button.h"
#include "platform/base/format.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/protocols.h"
#include "strings/fans.h"

namespace frontend {
namespace {

using gui::CFanCurveContainer;
using gui::kFanGraphHeight;
using gui::kFanGraphWidth;
using uefi::FanCurve;
using uefi::FanCurveProfile;
using uefi::FanMode;
using uefi::FanType;

struct FanButton {
  uefi::FanId fan;
  uefi::StringId name;
};

constexpr std::array<FanButton, uefi::kFanCount> kFanTable{{
    {uefi::FanId::kCpu, str::kCpuFanButton},
    {uefi::FanId::kFirstChassis, str::kFirstChassisFanButton},
    {uefi::FanId::kSecondChassis, str::kSecondChassisFanButton},
}};

// In the order of the slider, which is not that of the modes' numbers.
struct ModeStop {
  FanMode mode;
  uefi::StringId name;
};
constexpr std::array<ModeStop, 5> kModeStops{{
    {FanMode::kStandard, str::kFanModeStandard},
    {FanMode::kSilent, str::kFanModeSilent},
    {FanMode::kTurbo, str::kFanModeTurbo},
    {FanMode::kFullSpeed, str::kFanModeFullSpeed},
    {FanMode::kManual, str::kFanModeManual},
}};
constexpr size_t kModeCount = kModeStops.size();

// The curve's graph is drawn by the picture behind the editors; the editor's points are pixels of the graph.
constexpr gui::Position kGraph = {335, 254};
constexpr int kGraphMargin = 10;

// From the top of the tab bar, which it hides, down to the bar of buttons at the foot of the screen.
constexpr int kPanelFoot = 704;
constexpr Layout kPanel = Box(0, kContentTop, 1024, kPanelFoot - kContentTop);
constexpr Layout kScale = theme::kCaption + attr::TextSize(11);
constexpr Layout kTitle = Box(130, 100, 761, 24) + theme::kTitle;
constexpr Layout kHint = Box(130, 125, 761, 60) + theme::kParagraph;
constexpr Layout kBackground = Box(kGraph.x - 31, kGraph.y - 21, 546, 289);

constexpr Layout kLeftColumn = Box(133, 239, 128, 332) + attr::Navigation(gui::NavigationMode::kLeaveAtEnds);
constexpr int kFanListTop = 45;
constexpr int kFanPitch = 35;
constexpr Layout kFanList = Box(0, kFanListTop, 128, 287) + attr::ListSpacing(kFanPitch - 29);
constexpr Layout kFanButton = theme::kListRow + Size(128, 29) + attr::TextColour.Disabled(theme::kDisabled);
constexpr Layout kColumnButton = theme::kDialogButton + Size(128, 35);

constexpr Layout kTypeHolder = Box(331, 197, 496, 37);
constexpr Layout kTypeSwitch = theme::kSwitch + gui::At(150, 6) + attr::Labels(gui::ToggleLabels::kPwmDc);

constexpr Layout kEditorHolder = Box(kGraph.x - kGraphMargin, kGraph.y - kGraphMargin, 515, 266);
constexpr Layout kEditor = Box(0, 0, 515, 266) + attr::CurveOffsetX(kGraphMargin) + attr::CurveOffsetY(kGraphMargin);

constexpr Layout kLowerArea = Box(285, 555, 739, 149) + attr::Navigation(gui::NavigationMode::kLeaveAtEnds);
constexpr Layout kModeRow = Box(0, 0, 700, 85) + attr::Navigation(gui::NavigationMode::kLeaveAtEnds);
constexpr int kModePitch = 84;
constexpr int kModeWidth = 80;
constexpr int kStopSize = 24;
constexpr Layout kModeButton =
    theme::kFlatButton + Size(kModeWidth, 47) + attr::TextWidth(kModeWidth) + attr::ActivateOnFocus(true) +
    attr::IconPlace(gui::IconPlacement::kAbove) + attr::IconSize(kStopSize) + attr::Icon(art::kFanModeStop) +
    attr::Icon.Hovered(art::kFanModeStopHovered) + attr::Icon.Focused(art::kFanModeKnobFocused) +
    attr::TextSize(theme::kSmallSize) + attr::TextColour.Disabled(theme::kDisabled);
constexpr Layout kStopSwitch = theme::kCheckBox + gui::At(476, 36);
constexpr Layout kStopLabel = Box(504, 32, 160, 26) + theme::kLabel + attr::TextColour.Disabled(theme::kDisabled);
constexpr Layout kButtonRow = Box(0, 85, 711, 64) + attr::Navigation(gui::NavigationMode::kLeaveAtEnds);
constexpr Layout kRowButton = theme::kDialogButton + Size(130, 35);

struct FanPage {
  Ref<UiNode> page;
  std::array<Weak<UiNode>, uefi::kFanCount> editors;
  std::array<bool, uefi::kFanCount> modified{};       // Since the manual points were last applied.
  std::array<Weak<UiNode>, kModeCount> mode_buttons;  // By the number of the mode.
  Weak<UiNode> stop_switch;
  std::optional<size_t> shown;  // The fan whose editor is on show.
  bool choosing_fan = false;    // A fan button has the focus, and the controls wait.
  bool changes_pending = false;
};

FanPage& State() { return StateOf<Lifetime::kRun, FanPage>(); }

CFanCurveContainer* EditorOf(size_t fan) {
  const UiNode* node = State().editors[fan].get();
  return node != nullptr ? node->WidgetAs<CFanCurveContainer>() : nullptr;
}

CFanCurveContainer* ShownEditor() { return State().shown ? EditorOf(*State().shown) : nullptr; }

// Not asked of the editor itself, whose widget may not exist yet when the page is first laid out.
bool ControlsEnabled() { return State().shown.has_value() && !State().choosing_fan; }
bool ShownFanIs(auto predicate) {
  const CFanCurveContainer* editor = ShownEditor();
  return editor != nullptr && std::invoke(predicate, *editor);
}
bool ShownFanOffersStop() {
  return ShownFanIs([](const CFanCurveContainer& editor) { return editor.profile().offers_stop; });
}
bool ShownFanInManualMode() {
  return ShownFanIs([](const CFanCurveContainer& editor) { return editor.mode() == FanMode::kManual; });
}

const FanCurveProfile* PublishedProfile(uefi::FanId fan) {
  const auto profiles = PublishedFanProfiles();
  return IndexOf(fan) < profiles.size() ? &profiles[IndexOf(fan)] : nullptr;
}

// Editor pixels back to degrees and duties.
FanCurve DegreesOf(const FanCurve& pixels) {
  FanCurve curve{};
  for (size_t point = 0; point < FanCurve::kPoints; ++point) {
    curve.x[point] = gui::TemperatureAt(pixels.x[point]);
    curve.y[point] = uefi::DutyOfPercent(gui::PercentAt(pixels.y[point]));
  }
  return curve;
}

// A published profile as the editor takes it, with its manual curve kept above the fan's least temperature and duty.
FanCurveProfile EditorProfile(FanCurveProfile profile) {
  FanCurve& manual = profile.manual;
  for (size_t point = 0; point < FanCurve::kPoints; ++point) {
    manual.x[point] = std::max(manual.x[point], profile.minimum_temperature);
    manual.y[point] = std::max(manual.y[point], profile.minimum_duty);
  }
  manual.y.back() = uefi::kFullDuty;
  return ScaleFanProfile(profile, kFanGraphWidth, kFanGraphHeight);
}

bool ManualPointsDiffer() {
  const CFanCurveContainer* editor = ShownEditor();
  return editor != nullptr && DegreesOf(editor->profile().manual) != DegreesOf(editor->GetFanCurvePoints());
}

void RefreshPage() {
  FanPage& state = State();
  if (!state.page) return;
  Refresh(*state.page);
  // The check box only shows what it is told.
  if (UiNode* node = state.stop_switch.get(); node != nullptr && node->widget() != nullptr) {
    node->WidgetAs<gui::CImageToggleButton>()->SetSelected(ShownFanIs(&CFanCurveContainer::stops));
  }
}

void FocusModeButton(FanMode mode) {
  const auto index = static_cast<size_t>(mode);
  if (UiNode* button = State().mode_buttons[index < kModeCount ? index : 0].get()) FocusNode(*button);
}

void ApplyCurrentFan() {
  const CFanCurveContainer* editor = ShownEditor();
  if (editor == nullptr) return;
  const FanCurveProfile& profile = editor->profile();
  ApplyFanSettings(profile.id, editor->mode(), DegreesOf(editor->GetFanCurvePoints()), profile.type, editor->stops());
  RefreshFanCurvePreview();
}

void OnFanModeButton(FanMode mode) {
  FanPage& state = State();
  CFanCurveContainer* editor = ShownEditor();
  if (editor == nullptr) return;
  const uefi::FanId fan = editor->profile().id;
  if (mode == FanMode::kManual) {
    // Points dragged but not applied go back to where they were applied last.
    SwitchFanType(fan, editor->profile().type);
    if (const FanCurveProfile* published = PublishedProfile(fan)) {
      editor->SetFanCurvePoints(ScaleFanCurvePoints(published->manual, kFanGraphWidth, kFanGraphHeight));
    }
  }
  editor->SetFanCurveMode(mode);
  state.changes_pending = mode == FanMode::kManual && state.modified[*state.shown] && ManualPointsDiffer();
  ApplyCurrentFan();
  RefreshPage();
}

void OnFanApply() {
  FanPage& state = State();
  CFanCurveContainer* editor = ShownEditor();
  if (editor == nullptr) return;
  if (editor->mode() == FanMode::kManual) {
    editor->SaveFanCurvePoints();
    state.modified[*state.shown] = false;
  }
  ApplyCurrentFan();
  state.changes_pending = false;
  FocusModeButton(editor->mode());
  RefreshPage();
}

void OnFanUndo() {
  FanPage& state = State();
  CFanCurveContainer* editor = ShownEditor();
  if (editor == nullptr) return;
  if (editor->mode() == FanMode::kManual) {
    editor->RestoreFanCurvePoints();
    state.modified[*state.shown] = false;
  }
  state.changes_pending = false;
  FocusModeButton(editor->mode());
  RefreshPage();
}

void OnCurvePointMoved() {
  FanPage& state = State();
  if (!state.shown) return;
  state.modified[*state.shown] = true;
  state.changes_pending = ManualPointsDiffer();
  RefreshPage();
}

void OnFanTypeSwitch(bool pwm) {
  CFanCurveContainer* editor = ShownEditor();
  if (editor == nullptr || editor->profile().type == FanType::kNoChoice) return;
  const uefi::FanId fan = editor->profile().id;
  const FanType type = pwm ? FanType::kPwm : FanType::kDc;
  SwitchFanType(fan, type);
  if (const FanCurveProfile* published = PublishedProfile(fan)) {
    FanCurveProfile profile = EditorProfile(*published);
    profile.type = type;
    // Only a chassis fan under DC control may stop; the switch goes on as the user left it.
    const bool stops = type == FanType::kDc && editor->stops();
    editor->SetProfile(profile);
    editor->SetStops(stops);
  }
  OnFanApply();
}

void OnFanStopSwitch() {
  FanPage& state = State();
  CFanCurveContainer* editor = ShownEditor();
  if (editor == nullptr) return;
  editor->SetStops(!editor->stops());
  state.modified[*state.shown] = true;
  state.changes_pending = true;
  RefreshPage();
}

void ShowFan(size_t fan) {
  FanPage& state = State();
  state.choosing_fan = false;
  state.changes_pending = false;
  if (EditorOf(fan) == nullptr) return;
  state.shown = fan;
  RefreshPage();
  FocusModeButton(EditorOf(fan)->mode());
}

void OnFanButtonFocus(bool gained) {
  State().choosing_fan = gained;
  RefreshPage();
}

// The editors take copies of the published profiles, in their own pixels.
void LoadEditors(bool with_minimums) {
  FanPage& state = State();
  for (size_t fan = 0; fan < state.editors.size(); ++fan) {
    CFanCurveContainer* editor = EditorOf(fan);
    const FanCurveProfile* published = PublishedProfile(kFanTable[fan].fan);
    if (editor == nullptr || published == nullptr) continue;
    editor->SetProfile(with_minimums ? EditorProfile(*published)
                                     : ScaleFanProfile(*published, kFanGraphWidth, kFanGraphHeight));
    editor->SetFanCurveMode(published->mode);
    editor->SetStops(published->stops);
    state.modified[fan] = false;
  }
}

void OnOptimizeAll() {
  FanPage& state = State();
  // The board calibrates the fans when it sees this, and keeps their least duties in "FanCalibrateData".
  uefi::Handle handle = nullptr;
  Discard(uefi::InstallProtocol(handle, uefi::kFanSettingsChangeGuid, nullptr));
  BuildFanProfiles();
  RefreshFanCurvePreview();
  LoadEditors(/*with_minimums=*/true);
  state.changes_pending = false;
  if (const CFanCurveContainer* editor = ShownEditor()) FocusModeButton(editor->mode());
  RefreshPage();
}

void OnFanPageExit() {
  if (UiNode* page = CurrentPage().get()) UpdateNodeTexts(*page);
  ReturnToCurrentPage();
}

PageItemDesc FanButton(size_t fan) {
  const auto focus_gained = [](UiNode&, const gui::WidgetReport&) { OnFanButtonFocus(true); };
  const auto focus_lost = [](UiNode&, const gui::WidgetReport&) { OnFanButtonFocus(false); };
  return Button(kFanTable[fan].name, kFanButton, [fan] { ShowFan(fan); })
      .On(gui::WidgetEvent::kFocusGained, focus_gained)
      .On(gui::WidgetEvent::kFocusLost, focus_lost);
}

PageItemDesc LeftColumn(size_t fan_count) {
  std::vector<PageItemDesc> buttons;
  for (size_t fan = 0; fan < fan_count; ++fan) buttons.push_back(FanButton(fan));
  PageItemDesc column = Panel(kLeftColumn)
                            .Holding({
                                Button(str::kOptimizeAll, kColumnButton, OnOptimizeAll).At(0, 0),
                                Fill(theme::kHairline).At(0, 40, 128, 1),
                                Column(kFanList).Holding(buttons),
                            });
  // The fan on show is marked beside its button.
  for (size_t fan = 0; fan < fan_count; ++fan) {
    const int y = kFanListTop + static_cast<int>(fan) * kFanPitch;
    column.Holding({Fill(theme::kAccent).At(0, y, 3, 29).VisibleWhen([fan] { return State().shown == fan; })});
  }
  return column;
}

PageItemDesc TypeSwitch() {
  const auto offered = [] {
    return ShownFanIs([](const CFanCurveContainer& editor) { return editor.profile().type != FanType::kNoChoice; });
  };
  return Panel(kTypeHolder)
      .VisibleWhen(offered)
      .Holding({
          Label(str::kFanTypeSwitchLabel, theme::kLabel).At(0, 6, 140, 25),
          Switch([] { return ShownFanIs([](const auto& editor) { return editor.profile().type == FanType::kPwm; }); },
                 OnFanTypeSwitch, kTypeSwitch)
              .EnabledWhen(ControlsEnabled),
      });
}

PageItemDesc Editors(size_t fan_count) {
  FanPage& state = State();
  std::vector<PageItemDesc> editors;
  for (size_t fan = 0; fan < fan_count; ++fan) {
    editors.push_back(Item<CFanCurveContainer>(kEditor)
                          .TakingFocus()
                          .Named(state.editors[fan])
                          .VisibleWhen([fan] { return State().shown == fan; })
                          .EnabledWhen(ControlsEnabled)
                          .OnActivate(OnCurvePointMoved));
  }
  return Panel(kEditorHolder).Holding(editors);
}

PageItemDesc ModeRow() {
  FanPage& state = State();
  PageItemDesc row = Panel(kModeRow);
  row.Holding({Fill(theme::kLine).At(kModeWidth / 2, kStopSize / 2 - 1, kModePitch * (kModeCount - 1), 2)});
  for (int stop = 0; const auto& [mode, name] : kModeStops) {
    const int x = stop++ * kModePitch;
    const auto shown_mode_is = [mode] {
      return ShownFanIs([mode](const auto& editor) { return editor.mode() == mode; });
    };
    row.Holding({
        Button(name, kModeButton, [mode] { OnFanModeButton(mode); })
            .At(x, 0)
            .EnabledWhen(ControlsEnabled)
            .Named(state.mode_buttons[static_cast<size_t>(mode)]),
        // The chosen mode's stop, over the button's own.
        Picture(art::kFanModeKnob)
            .At(x + (kModeWidth - kStopSize) / 2, 0, kStopSize, kStopSize)
            .VisibleWhen([shown_mode_is] { return shown_mode_is() && ControlsEnabled(); }),
        Picture(art::kFanModeKnobDisabled)
            .At(x + (kModeWidth - kStopSize) / 2, 0, kStopSize, kStopSize)
            .VisibleWhen([shown_mode_is] { return shown_mode_is() && !ControlsEnabled(); }),
    });
  }
  const auto stop_usable = [] { return ControlsEnabled() && ShownFanInManualMode(); };
  return row.Holding({
      Item<gui::CImageToggleButton>(kStopSwitch)
          .TakingFocus()
          .Named(state.stop_switch)
          .VisibleWhen(ShownFanOffersStop)
          .EnabledWhen(stop_usable)
          .OnActivate(OnFanStopSwitch),
      Label(str::kFanOff, kStopLabel).VisibleWhen(ShownFanOffersStop).EnabledWhen(stop_usable),
  });
}

PageItemDesc ButtonRow() {
  const auto pending = [] { return ControlsEnabled() && State().changes_pending; };
  return Panel(kButtonRow)
      .Holding({
          Button(str::kFanUndo, kRowButton, OnFanUndo).At(14, 19).EnabledWhen(pending),
          Button(str::kFanApply, kRowButton, OnFanApply).At(338, 19).EnabledWhen(pending),
          Button(str::kExitEsc, kRowButton, OnFanPageExit).At(476, 19),
      });
}

Ref<UiNode> BuildFanControlPage(size_t fan_count) {
  // The arrow keys go through an area's items, and on to the next area at its ends.
  return Dialog("fans")
      .OnDismiss(OnFanPageExit)
      .Holding({
          Fill(theme::kBand).With(kPanel),
          Picture(art::kFanGraph).With(kBackground).VisibleWhen([] { return !State().choosing_fan; }),
          Picture(art::kFanGraphDisabled).With(kBackground).VisibleWhen([] { return State().choosing_fan; }),
          Label(str::kFanControlTitle, kTitle),
          Label(str::kFanControlHint, kHint),
          LeftColumn(fan_count),
          Fill(theme::kHairline).At(290, 239, 1, 332),
          TypeSwitch(),
      })
      .Holding(CurveScales(kGraph, kFanGraphWidth, kFanGraphHeight))
      .Holding({
          Editors(fan_count),
          Panel(kLowerArea).Holding({ModeRow(), ButtonRow()}),
      });
}

}  // namespace

void OpenFanControlPage() {
  FanPage& state = State();
  if (state.page) {
    gui::CApplication::Instance().ClearFocusList();
    gui::CApplication::Instance().ClearPointerCapture();
    DetachNodeWidgets(*state.page);
  }
  state = {};

  BuildFanProfiles();
  const size_t fan_count = PublishedFanProfiles().size();
  state.page = BuildFanControlPage(fan_count);
  if (fan_count > 0) state.shown = 0;
  ShowPage(*state.page);

  // The page opens on the first fan, at its mode, with the controls ready.
  LoadEditors(/*with_minimums=*/false);
  state.choosing_fan = false;
  RefreshPage();
  if (const CFanCurveContainer* editor = ShownEditor()) FocusModeButton(editor->mode());
}

PageItemDesc FanControlButton(TextSource text, LayoutRef layout) {
  return Button(std::move(text), layout, OpenFanControlPage)
      .WithTooltip(str::kFanControlTooltip, TooltipPlace::kBelowPointerIfRoom);
}

UiNode* FanControlPage() { return State().page.get(); }

std::vector<PageItemDesc> CurveScales(gui::Position plot, int width, int height) {
  constexpr int kSteps = 4;
  constexpr int kLabelWidth = 40, kLabelHeight = 16;
  constexpr int kPercentWidth = 36;
  constexpr int kGap = 4;  // Between the plot and the labels.
  std::vector<PageItemDesc> labels;
  for (int step = 0; step <= kSteps; ++step) {
    const int value = 100 * step / kSteps;
    const int x = plot.x + width * step / kSteps;
    const int y = plot.y + height * (kSteps - step) / kSteps;
    labels.push_back(Label(Format(u"%d%%", value), kScale)
                         .At(plot.x - kGap - kPercentWidth, y - kLabelHeight / 2, kPercentWidth, kLabelHeight)
                         .With(attr::LabelAlign(Align::kEnd)));
    labels.push_back(Label(Format(u"%d°C", value), kScale)
                         .At(x - kLabelWidth / 2, plot.y + height + kGap, kLabelWidth, kLabelHeight)
                         .With(attr::LabelAlign(Align::kCentre)));
  }
  return labels;
}

}  // namespace frontend
