// The board's on-screen keyboard. It draws through the Graphics Output and reads the pointer that it is handed, and
// what is typed on it arrives as ordinary keys.
#pragma once

#include "platform/uefi/graphics_output.h"
#include "platform/uefi/pointer_device.h"
#include "platform/uefi/types.h"

namespace uefi {

enum class InputMode : uint32_t { kNone = 0, kDecimal = 1, kText = 3 };

struct InputPanelProtocol {
  static constexpr Guid kGuid = "96FD60F3-0BC8-4A11-84F1-2EB1CB5BA5A3"_guid;

  Status(EFIAPI* Start)(InputPanelProtocol* self);
  void* unused_1_to_2[2];  // This and the other untyped slots hold operations that setup never calls.
  Status(EFIAPI* Activate)(InputPanelProtocol* self);
  Status(EFIAPI* Deactivate)(InputPanelProtocol* self);
  void* unused_5_to_6[2];
  Status(EFIAPI* SetInputMode)(InputPanelProtocol* self, InputMode mode);
  // The area of the screen that the keyboard takes up. `index` is 0.
  Status(EFIAPI* GetSize)(InputPanelProtocol* self, uint32_t* width, uint32_t* height);
  Status(EFIAPI* SetPosition)(InputPanelProtocol* self, uint32_t index, uint32_t top, uint32_t left);
  Status(EFIAPI* GetPosition)(InputPanelProtocol* self, uint32_t index, uint32_t* top, uint32_t* left);
  // Null takes the pointer away.
  Status(EFIAPI* SetPointerInput)(InputPanelProtocol* self, PointerDeviceProtocol* pointer);
  bool active;
  Status(EFIAPI* Stop)(InputPanelProtocol* self);
  // A Blt to the screen from a null buffer says that the keyboard has gone.
  Status(EFIAPI* SetGraphicsOutput)(InputPanelProtocol* self, GraphicsOutputProtocol* graphics, bool redirected);
  void* unused_15;
  // Fills `*pixels`, which has the size of the area. The fourth byte of a pixel is its alpha.
  Status(EFIAPI* Draw)(InputPanelProtocol* self, BltPixel** pixels);
};
static_assert(offsetof(InputPanelProtocol, SetInputMode) == 0x38 && offsetof(InputPanelProtocol, active) == 0x60 &&
              offsetof(InputPanelProtocol, Draw) == 0x80);

}  // namespace uefi
