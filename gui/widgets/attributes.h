// Every attribute that a layout can give a widget. A widget passes over those it has no use for.
// Colours are 0xAARRGGBB; the colour 0 means "none given".
#pragma once

#include <cstdint>

#include "gui/layouts/flow_layout.h"
#include "gui/render/view.h"
#include "gui/widgets/layout.h"
#include "platform/gfx/colour.h"

namespace uefi {
struct FanCurveProfile;
}

namespace gui {

enum class IconPlacement : uint8_t { kNone, kLeft, kRight, kAbove };
enum class ToggleLabels : uint8_t { kNone, kOnOff, kPwmDc };
enum class Orientation : uint8_t { kVertical, kHorizontal };

// These belong to the containers that read them.
enum class NavigationMode : uint8_t;

struct CurveDisplay;

namespace attr {

// Place and size, relative to the parent.
inline constexpr Attribute<int> X{301, ScaledBy::kWidth};
inline constexpr Attribute<int> Y{302, ScaledBy::kHeight};
inline constexpr Attribute<int> Width{303, ScaledBy::kWidth};
inline constexpr Attribute<int> Height{304, ScaledBy::kHeight};
inline constexpr Attribute<int> MarginX{322, ScaledBy::kWidth};  // Moves the content in from the edge.
inline constexpr Attribute<int> MarginY{323, ScaledBy::kHeight};
inline constexpr Attribute<bool> FitHeight{330};  // The size follows the content.
inline constexpr Attribute<bool> FitWidth{331};
inline constexpr Attribute<bool> FitSize{332};

// Colours and pictures.
inline constexpr LookAttribute<gfx::Colour> TextColour{305};
inline constexpr LookAttribute<gfx::Colour> Background{306};  // Fills the whole view.
inline constexpr LookAttribute<ImageRef> Image{372};
inline constexpr LookAttribute<ImageRef> Icon{382};
inline constexpr Attribute<uint8_t> Alpha{329};
inline constexpr Attribute<gfx::Colour> SelectedColour{1024};  // Text of a button where the focus would return.

// The frame, drawn over the background and a little inside it.
inline constexpr Attribute<bool> Fill{393};
inline constexpr Attribute<bool> Border{394};
inline constexpr Attribute<bool> Shadow{395};
inline constexpr LookAttribute<gfx::Colour> BorderColour{1000};
inline constexpr LookAttribute<gfx::Colour> FillColour{1005};
inline constexpr Attribute<int> CornerRadius{1025, ScaledBy::kHeight};
inline constexpr Attribute<int> FrameInset{1026};

// Text.
inline constexpr Attribute<const Guid*> Font{309};
inline constexpr Attribute<int> TextSize{310, ScaledBy::kHeight};
// Across in text items, buttons and tree nodes; up and down in edit boxes, drop-downs and pickers.
inline constexpr Attribute<Align> LabelAlign{312};
inline constexpr Attribute<Align> LabelVAlign{328};
inline constexpr Attribute<int> LabelX{333, ScaledBy::kWidth};
inline constexpr Attribute<int> LabelRightInset{334, ScaledBy::kWidth};

// Input.
inline constexpr Attribute<bool> Enabled{335};
inline constexpr Attribute<bool> TracksLinkEnd{366};  // Marks the descendant to which the focus would return.
inline constexpr Attribute<bool> KeyForward{409};

// Text item and text box.
inline constexpr Attribute<int> FixedHeight{402, ScaledBy::kHeight};
inline constexpr Attribute<int> TextX{403, ScaledBy::kWidth};
inline constexpr Attribute<int> TextY{404, ScaledBy::kWidth};

// Buttons.
inline constexpr Attribute<bool> FitFace{349};  // The button becomes as wide as its text and icon.
inline constexpr Attribute<int> IconSize{350, ScaledBy::kWidth};
inline constexpr Attribute<int> TextWidth{351, ScaledBy::kWidth};  // Also the button's width.
inline constexpr Attribute<IconPlacement> IconPlace{352};
inline constexpr Attribute<bool> ActivateOnFocus{392};
inline constexpr LookAttribute<gfx::Colour> LabelBackground{396};  // Normal and focused.
inline constexpr Attribute<bool> ActivateWhenDisabled{399};
inline constexpr Attribute<bool> ReportHover{401};
inline constexpr Attribute<bool> WrapLabel{406};
inline constexpr LookAttribute<ImageRef> ActionIcon{604};  // Normal and hovered; also of tree nodes.

// Toggle switch.
inline constexpr Attribute<ToggleLabels> Labels{398};
inline constexpr LookAttribute<ImageRef> OnImage{549};
inline constexpr LookAttribute<ImageRef> OffImage{550};

// Edit box.
inline constexpr Attribute<bool> CommitOnLeave{355};

// Option list and drop-down. A row colour that is not given is the list's.
inline constexpr Attribute<bool> FitRows{390};
inline constexpr Attribute<int> RowHeight{1030, ScaledBy::kHeight};
inline constexpr Attribute<bool> HighlightNeedsFocus{1031};  // For a list that stands beside other items.
inline constexpr Attribute<bool> KeepOnScreen{391};
inline constexpr Attribute<bool> DismissOnOutsidePress{408};
inline constexpr Attribute<int> ButtonHeight{512, ScaledBy::kHeight};
inline constexpr Attribute<int> ButtonWidth{513, ScaledBy::kWidth};
inline constexpr LookAttribute<gfx::Colour> ListTextColour{1010};
inline constexpr LookAttribute<gfx::Colour> ListBackground{1011};
inline constexpr LookAttribute<gfx::Colour> RowTextColour{1016};
inline constexpr LookAttribute<gfx::Colour> RowBackground{1017};

// Date and time pickers.
inline constexpr Attribute<int> FieldWidth{527, ScaledBy::kWidth};
inline constexpr Attribute<int> FieldHeight{528, ScaledBy::kHeight};
inline constexpr LookAttribute<ImageRef> StepUpImage{582};
inline constexpr LookAttribute<ImageRef> StepDownImage{586};
inline constexpr LookAttribute<ImageRef> SetImage{590};
inline constexpr LookAttribute<ImageRef> CancelImage{594};

// Gauge dial; angles in degrees.
inline constexpr Attribute<ImageRef> DialImage{514};
inline constexpr Attribute<ImageRef> NeedleImage{515};
inline constexpr Attribute<ImageRef> CapImage{516};
inline constexpr Attribute<int> StartAngle{517};
inline constexpr Attribute<int> EndAngle{518};

// Containers. Each scales these lengths itself, since their axis depends on its direction.
inline constexpr Attribute<Orientation> Direction{340};
inline constexpr Attribute<int> CrossExtra{341};  // Room across a scrolling line, beyond the container's size.
inline constexpr Attribute<int> PaddingX{342};
inline constexpr Attribute<int> PaddingY{343};
inline constexpr Attribute<int> GapX{344};  // In a drag line or slide-out panel: the space before the first item,
inline constexpr Attribute<int> GapY{345};  // and the space between items.
inline constexpr Attribute<int> ListStart{346};
inline constexpr Attribute<int> ListSpacing{347};
inline constexpr Attribute<NavigationMode> Navigation{353};
inline constexpr Attribute<uint8_t> TimerTicks{354};  // Of 100 ms.
inline constexpr Attribute<bool> ActivateItemsOnFocus{388};
inline constexpr Attribute<bool> StopAtEnds{400};
inline constexpr Attribute<bool> ClipChildren{405};
inline constexpr Attribute<FlowMode> Flow{407};

// Tree node.
inline constexpr Attribute<bool> Expandable{348};
inline constexpr Attribute<ImageRef> ExpandedIcon{599};
inline constexpr Attribute<ImageRef> CollapsedIcon{600};

// Fan curve preview and editor. They copy both records.
inline constexpr Attribute<const uefi::FanCurveProfile*> CurveProfile{361};
inline constexpr Attribute<int> CurveOffsetX{364, ScaledBy::kWidth};
inline constexpr Attribute<int> CurveOffsetY{365, ScaledBy::kWidth};
inline constexpr Attribute<const CurveDisplay*> CurveStyle{387};
inline constexpr Attribute<gfx::Colour> LineColour{389};

}  // namespace attr

constexpr Layout At(int x, int y) { return attr::X(x) + attr::Y(y); }
constexpr Layout Size(int width, int height) { return attr::Width(width) + attr::Height(height); }
constexpr Layout Box(int x, int y, int width, int height) { return At(x, y) + Size(width, height); }

}  // namespace gui
