// The look of the setup: its colours, text sizes and spacing, and a layout for each sort of widget that a page adds to
// its place: `Box(362, 540, 140, 35) + theme::kDialogButton`.
#pragma once

#include "art/images.h"
#include "gui/widgets/attributes.h"

namespace gui::theme {

inline constexpr gfx::Colour kBackdrop = 0xFF151617;
inline constexpr gfx::Colour kBand = 0xFF2B2C2D;
inline constexpr gfx::Colour kField = 0xFF1C1D1E;   // Inside whatever takes input.
inline constexpr gfx::Colour kRaised = 0xFF38393A;  // The face of a button.
inline constexpr gfx::Colour kRaisedHovered = 0xFF47494B;
inline constexpr gfx::Colour kAccent = 0xFF1CECFE;
inline constexpr gfx::Colour kAccentWash = 0xFF17444A;  // Behind what has the focus.
inline constexpr gfx::Colour kHoverWash = 0x1AFFFFFF;
inline constexpr gfx::Colour kLine = 0xFF777777;
inline constexpr gfx::Colour kFaintLine = 0xFF48494A;
inline constexpr gfx::Colour kText = gfx::kWhite;
inline constexpr gfx::Colour kSoftText = 0xFFC8CACC;
inline constexpr gfx::Colour kDisabled = 0xFF727271;

inline constexpr int kBodySize = 14;
inline constexpr int kTitleSize = 18;
inline constexpr int kCornerRadius = 3;
inline constexpr int kTextIndent = 10;

// Text.
inline constexpr Layout kBody =
    attr::TextSize(kBodySize) + attr::TextColour(kText) + attr::TextColour.Disabled(kDisabled);
inline constexpr Layout kLabel = kBody + attr::LabelVAlign(Align::kCentre);
inline constexpr Layout kTitle = kLabel + attr::TextSize(kTitleSize);
inline constexpr Layout kDivider = attr::TextColour(kLine);

// A rounded outline that lights up with the focus.
inline constexpr Layout kOutline = attr::Fill(true) + attr::Border(true) + attr::Shadow(false) +
                                   attr::CornerRadius(kCornerRadius) + attr::BorderColour(kLine) +
                                   attr::BorderColour.Hovered(kSoftText) + attr::BorderColour.WhileFocused(kAccent) +
                                   attr::BorderColour.Disabled(kFaintLine);

// The wash behind a row of a list.
inline constexpr Layout kRowHighlight =
    attr::Background.Hovered(kHoverWash) + attr::Background.WhileFocused(kAccentWash);

// Buttons.
inline constexpr Layout kDialogButton = kBody + kOutline + attr::FrameInset(1) + attr::MarginX(6) +
                                        attr::FillColour(kRaised) + attr::FillColour.Hovered(kRaisedHovered) +
                                        attr::FillColour.WhileFocused(kAccentWash) + attr::FillColour.Disabled(kBand);
inline constexpr Layout kFlatButton = kBody + kRowHighlight + attr::TextColour.WhileActive(kAccent);
inline constexpr Layout kListRow = kBody + kRowHighlight + attr::LabelX(kTextIndent);
inline constexpr Layout kRemovableRow =
    kListRow + attr::ActionIcon(art::kRemove) + attr::ActionIcon.Hovered(art::kRemoveActive);
inline constexpr Layout kTreeNode = kRemovableRow + attr::LabelX(24) + attr::FitHeight(true) +
                                    attr::CollapsedIcon(art::kTreeCollapsed) + attr::ExpandedIcon(art::kTreeExpanded);
inline constexpr Layout kCheckBox =
    Size(18, 18) + attr::Image(art::kCheckBox) + attr::Image.Focused(art::kCheckBoxActive) +
    attr::Image.Hovered(art::kCheckBoxTicked) + attr::Image.HoveredFocused(art::kCheckBoxTickedActive);

// Values.
inline constexpr Layout kEditBox = kBody + kOutline + attr::LabelX(kTextIndent) + attr::LabelAlign(Align::kCentre) +
                                   attr::FillColour(kField) + attr::FillColour.WhileActive(kField) +
                                   attr::FillColour.Disabled(kField);

inline constexpr Layout kListColours = attr::ListTextColour(kText) + attr::ListTextColour.WhileFocused(kAccent) +
                                       attr::RowBackground.Hovered(kHoverWash) +
                                       attr::RowBackground.WhileFocused(kAccentWash);
inline constexpr Layout kOptionList =
    kBody + kOutline + kListColours + attr::FillColour(kField) + attr::ListTextColour.Hovered(kAccent);

inline constexpr Layout kDropDown =
    kEditBox + kListColours + attr::ListBackground(kField) + attr::MarginX(3) + attr::LabelX(kTextIndent - 3) +
    attr::ButtonWidth(20) + attr::ButtonHeight(20) + attr::Image(art::kDropDownArrow) +
    attr::Image.WhileActive(art::kDropDownArrowActive) + attr::Image.Disabled(art::kDropDownArrowDisabled);

inline constexpr Layout kSwitch =
    Size(188, 25) + kBody + attr::OnImage(art::kSwitchOn) + attr::OffImage(art::kSwitchOff) +
    attr::OnImage.Focused(art::kSwitchOnFocused) + attr::OffImage.Focused(art::kSwitchOffFocused) +
    attr::OnImage.Hovered(art::kSwitchOnHovered) + attr::OffImage.Hovered(art::kSwitchOffHovered) +
    attr::OnImage.Disabled(art::kSwitchOnDisabled) + attr::OffImage.Disabled(art::kSwitchOffDisabled);

inline constexpr Layout kPicker =
    kBody + attr::TextColour.WhileActive(kAccent) + attr::FillColour(kField) + attr::FillColour.Focused(kAccentWash) +
    attr::FieldWidth(60) + attr::FieldHeight(27) + attr::GapX(4) + attr::GapY(2) + attr::PaddingY(2) +
    attr::StepUpImage(art::kStepUp) + attr::StepUpImage.WhileActive(art::kStepUpActive) +
    attr::StepDownImage(art::kStepDown) + attr::StepDownImage.WhileActive(art::kStepDownActive) +
    attr::SetImage(art::kPickerButton) + attr::SetImage.WhileActive(art::kPickerButtonActive) +
    attr::CancelImage(art::kPickerButton) + attr::CancelImage.WhileActive(art::kPickerButtonActive);

// Displays.
inline constexpr Layout kClock = Size(172, 44) + attr::TextColour(kText) + attr::TextColour.WhileActive(kAccent) +
                                 attr::Icon(art::kGear) + attr::Icon.WhileActive(art::kGearActive);
inline constexpr Layout kProgressBar = attr::Background(kField) + attr::Background.Disabled(kDisabled);
inline constexpr Layout kGauge = Size(200, 200) + attr::TextColour(kSoftText) + attr::StartAngle(135) +
                                 attr::EndAngle(405) + attr::DialImage(art::kGaugeDial) +
                                 attr::NeedleImage(art::kGaugeNeedle) + attr::CapImage(art::kGaugeCap);

}  // namespace gui::theme
