/*
 * Offers the on-screen keyboard as an input panel and as a source of keys, which share one global
 * state. The panel's calls store the screen, the pointer, the mode and the position. ReadKey does
 * the running work: it polls the pointer, finds the cap under it, repaints on a change and returns
 * a key when a press begins. Painting and pointer lookup both take the keyboard's place from Area,
 * so they agree on where it stands.
 */
#include "board/screen_keyboard/screen_keyboard.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "board/screen_keyboard/key_caps.h"
#include "platform/base/global.h"
#include "platform/uefi/firmware_file.h"
#include "platform/uefi/input_panel.h"
#include "platform/uefi/key_source.h"
#include "platform/uefi/protocols.h"

namespace board {
namespace {

using uefi::InputPanelProtocol;

constexpr Guid kFontFile = "10131007-9EDD-469F-A07A-6D875C1FF85F"_guid;
// Leaves room for the frame that setup draws around the keyboard.
constexpr int kScreenMargin = 8;

struct Keyboard {
  uefi::GraphicsOutputProtocol* graphics = nullptr;
  uefi::PointerDeviceProtocol* pointer = nullptr;
  Bytes font_file;
  // Opened from font_file, so it is declared after those bytes and destroyed before them.
  std::unique_ptr<gfx::Typeface> typeface;

  uefi::InputMode mode = uefi::InputMode::kNone;
  KeyCaps caps;
  std::optional<gfx::IntRect> chosen_place;  // Until the user moves it, it stands at the bottom of the screen.
  std::optional<size_t> hovered;
  bool pressed = false;
  bool shifted = false;
};

constinit Global<Keyboard> keyboard;

gfx::IntRect Area() {
  const int width = keyboard->caps.width();
  const int height = keyboard->caps.height();
  if (keyboard->graphics == nullptr) return gfx::IntRect::FromSize(width, height);
  const uefi::GraphicsModeInfo& screen = *keyboard->graphics->mode->info;
  const int last_x = std::max(static_cast<int>(screen.horizontal_resolution) - width, 0);
  const int last_y = std::max(static_cast<int>(screen.vertical_resolution) - height, 0);
  // On a 1024 by 768 screen the whole keyboard, 530 by 168, gets last_x = 494 and last_y = 600,
  // and so stands at (247, 592). The clamp below pulls a chosen place back onto the screen.
  const gfx::IntRect place = keyboard->chosen_place.value_or(gfx::IntRect{last_x / 2, last_y - kScreenMargin});
  return gfx::IntRect::FromXywh(std::clamp(place.left, 0, last_x), std::clamp(place.top, 0, last_y), width, height);
}

std::optional<gfx::Bitmap> Picture() {
  return keyboard->caps.Draw(keyboard->typeface.get(), keyboard->hovered, keyboard->pressed);
}

Status Show(gfx::Pixel* pixels) {
  if (keyboard->graphics == nullptr) return Status::kNotStarted;
  const gfx::IntRect area = Area();
  return keyboard->graphics->Blt(keyboard->graphics, reinterpret_cast<uefi::BltPixel*>(pixels),
                                 uefi::BltOperation::kBufferToVideo, 0, 0, static_cast<size_t>(area.left),
                                 static_cast<size_t>(area.top), static_cast<size_t>(area.width()),
                                 static_cast<size_t>(area.height()), 0);
}

Status Redraw() {
  std::optional<gfx::Bitmap> picture = Picture();
  return picture ? Show(picture->pixels().data()) : Status::kOutOfResources;
}

// Labels and keys are part of the layout, so a change of shift builds the caps anew. References to
// the old caps end here, but indices stay good while the mode is the same, because plain and
// shifted caps have the same places.
void SetShifted(bool shifted) {
  keyboard->shifted = shifted;
  keyboard->caps = KeyCaps(keyboard->mode, shifted);
}

Status EFIAPI Start(InputPanelProtocol*) {
  // The old typeface has to go before the bytes it was opened from are replaced. A missing font
  // file is not reported as a failure.
  keyboard->typeface.reset();
  keyboard->font_file = uefi::ReadFvRawSection(kFontFile).value_or({});
  keyboard->typeface = gfx::Typeface::Open(keyboard->font_file);
  return Status::kSuccess;
}

Status EFIAPI Stop(InputPanelProtocol* self) {
  // With `active` cleared, ReadKey returns before it looks at the state. Reset also forgets the
  // screen, the pointer, the mode and the chosen place.
  self->active = false;
  keyboard.Reset();
  return Status::kSuccess;
}

Status EFIAPI Activate(InputPanelProtocol* self) {
  self->active = true;
  return Redraw();
}

Status EFIAPI Deactivate(InputPanelProtocol* self) {
  keyboard->hovered.reset();
  keyboard->pressed = false;
  SetShifted(false);
  return std::exchange(self->active, false) ? Show(nullptr) : Status::kSuccess;
}

Status EFIAPI SetInputMode(InputPanelProtocol* self, uefi::InputMode mode) {
  // The new mode is stored before SetShifted builds the caps from it. `hovered` is dropped because
  // it is an index into the old layout; `pressed` is kept, so a button that is still held strikes
  // nothing on the new one.
  if (std::exchange(keyboard->mode, mode) == mode) return Status::kSuccess;
  keyboard->hovered.reset();
  SetShifted(false);
  return self->active ? Redraw() : Status::kSuccess;
}

Status EFIAPI GetSize(InputPanelProtocol*, uint32_t* width, uint32_t* height) {
  if (width == nullptr || height == nullptr) return Status::kInvalidParameter;
  *width = static_cast<uint32_t>(keyboard->caps.width());
  *height = static_cast<uint32_t>(keyboard->caps.height());
  return Status::kSuccess;
}

Status EFIAPI SetPosition(InputPanelProtocol*, uint32_t index, uint32_t top, uint32_t left) {
  if (index != 0 || std::max(top, left) > gfx::Bitmap::kMaxSide) return Status::kInvalidParameter;
  // Whether the place fits the screen is not judged here. Area clamps it at each use, so
  // GetPosition may report another place than the one set.
  keyboard->chosen_place = gfx::IntRect{static_cast<int>(left), static_cast<int>(top)};
  return Status::kSuccess;
}

Status EFIAPI GetPosition(InputPanelProtocol*, uint32_t index, uint32_t* top, uint32_t* left) {
  if (index != 0 || top == nullptr || left == nullptr) return Status::kInvalidParameter;
  *top = static_cast<uint32_t>(Area().top);
  *left = static_cast<uint32_t>(Area().left);
  return Status::kSuccess;
}

Status EFIAPI SetPointerInput(InputPanelProtocol*, uefi::PointerDeviceProtocol* pointer) {
  keyboard->pointer = pointer;
  return Status::kSuccess;
}

Status EFIAPI SetGraphicsOutput(InputPanelProtocol*, uefi::GraphicsOutputProtocol* graphics, bool /*redirected*/) {
  keyboard->graphics = graphics;
  return Status::kSuccess;
}

Status EFIAPI Draw(InputPanelProtocol*, uefi::BltPixel** pixels) {
  if (pixels == nullptr || *pixels == nullptr) return Status::kInvalidParameter;
  const std::optional<gfx::Bitmap> picture = Picture();
  if (!picture) return Status::kOutOfResources;
  // The caller's buffer must hold the width times the height that GetSize reports for the current
  // mode: 530 * 168 = 89040 pixels for the whole keyboard.
  std::memcpy(*pixels, picture->pixels().data(), picture->pixels().size_bytes());
  return Status::kSuccess;
}

constinit InputPanelProtocol panel = {
    .Start = Start,
    .Activate = Activate,
    .Deactivate = Deactivate,
    .SetInputMode = SetInputMode,
    .GetSize = GetSize,
    .SetPosition = SetPosition,
    .GetPosition = GetPosition,
    .SetPointerInput = SetPointerInput,
    .Stop = Stop,
    .SetGraphicsOutput = SetGraphicsOutput,
    .Draw = Draw,
};

struct Touch {
  std::optional<size_t> cap;
  bool pressed = false;
};

Touch ReadPointer() {
  uefi::PointerDeviceProtocol* pointer = keyboard->pointer;
  int32_t x = 0, y = 0, z = 0;
  uefi::PointerButton button{};
  if (pointer == nullptr || IsError(pointer->GetPosition(pointer, &x, &y, &z))) return {};
  if (IsError(pointer->GetButton(pointer, &button))) return {};
  // Find works in picture pixels. With the keyboard at (247, 592), a pointer at (300, 600) becomes
  // (53, 8), which is on the second cap of the first row.
  return {keyboard->caps.Find(x - Area().left, y - Area().top), button == uefi::PointerButton::kLeft};
}

// Shift holds for one key.
std::optional<uefi::InputKey> Strike(KeyCap cap) {
  // `cap` is a copy, because SetShifted replaces the caps it came from. After Shift, a strike on
  // the A cap still returns the capital while the layout goes back to plain; a second Shift
  // cancels the first.
  SetShifted(cap.IsShift() && !keyboard->shifted);
  return cap.IsShift() ? std::nullopt : std::optional(cap.key);
}

// The keyboard has no timer. It lives on being asked for keys, which setup does in every pass of its loop.
Status EFIAPI ReadKey(uefi::KeySourceProtocol*, uefi::KeyData* data) {
  if (data == nullptr) return Status::kInvalidParameter;
  if (!panel.active) return Status::kNotReady;
  const Touch touch = ReadPointer();
  if (touch.cap == keyboard->hovered && touch.pressed == keyboard->pressed) return Status::kNotReady;

  // Only the start of a press strikes: a held button does not repeat, and sliding onto a cap with
  // the button down types nothing. This needs the old `pressed`, so it is worked out before the
  // state is overwritten, and Redraw comes after both to show the new hover and shift.
  const bool struck = touch.cap && touch.pressed && !keyboard->pressed;
  const std::optional<uefi::InputKey> key = struck ? Strike(keyboard->caps[*touch.cap]) : std::nullopt;
  keyboard->hovered = touch.cap;
  keyboard->pressed = touch.pressed;
  Discard(Redraw());
  // A failed redraw does not lose the key. The answer names no modifier, as the shift is already
  // in the character.
  if (!key) return Status::kNotReady;
  *data = {*key, {uefi::kShiftStateValid, uefi::kToggleStateValid}};
  return Status::kSuccess;
}

constinit uefi::KeySourceProtocol key_source = {ReadKey};

}  // namespace

Status StartScreenKeyboard() {
  uefi::Handle handle = nullptr;
  TRY(uefi::InstallProtocol(handle, panel));
  // A driver that fails is unloaded, so it must leave nothing installed.
  const Status status = uefi::InstallProtocol(handle, key_source);
  if (IsError(status)) Discard(uefi::UninstallProtocol(handle, panel));
  return status;
}

}  // namespace board
