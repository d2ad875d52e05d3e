// The board's pointer service: all mice and tablets as one position on the screen and one button code.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

// The button that is held, or the wheel step just made. Two steps in a row have kNone between them.
enum class PointerButton : uint32_t { kNone = 0, kRight = 1, kMiddle = 4, kLeft = 6, kWheelUp = 7, kWheelDown = 10 };

enum class PointerSources : uint32_t { kRelative = 1, kAbsolute = 2, kAll = 3 };

// While suspended, the service drops what the devices report.
enum class PointerMode : uint32_t { kSuspended = 0, kActive = 2 };

struct PointerDeviceProtocol {
  static constexpr Guid kGuid = "C7A7030C-C3D8-45EE-BED9-5D9E76762953"_guid;

  bool started;
  // Takes the next report of the devices. The position and the button code change only here.
  Status(EFIAPI* Update)(PointerDeviceProtocol* self);
  // The position stays inside the area; `right` and `bottom` are just outside.
  Status(EFIAPI* SetArea)(PointerDeviceProtocol* self, int32_t left, int32_t top, int32_t right, int32_t bottom);
  Status(EFIAPI* Start)(PointerDeviceProtocol* self);
  Status(EFIAPI* Stop)(PointerDeviceProtocol* self);
  void* unused_5;  // This and the other untyped slots hold operations that setup never calls.
  Status(EFIAPI* GetPosition)(PointerDeviceProtocol* self, int32_t* x, int32_t* y, int32_t* z);
  void* unused_7;
  // Begins listening to the devices, and starts the service.
  Status(EFIAPI* Acquire)(PointerDeviceProtocol* self, PointerSources sources);
  Status(EFIAPI* GetButton)(PointerDeviceProtocol* self, PointerButton* button);
  void* unused_10_to_11[2];
  Status(EFIAPI* Release)(PointerDeviceProtocol* self);
  void* unused_13_to_15[3];
  Status(EFIAPI* SetMode)(PointerDeviceProtocol* self, PointerMode mode);
  void* unused_17_to_18[2];
  // True while the user is working the pointer, when slow background work would make it stutter.
  bool(EFIAPI* IsBusy)(PointerDeviceProtocol* self);
  // Called once in each pass of the main loop.
  void(EFIAPI* Idle)(PointerDeviceProtocol* self);
};
static_assert(offsetof(PointerDeviceProtocol, GetPosition) == 0x30 &&
              offsetof(PointerDeviceProtocol, GetButton) == 0x48 && offsetof(PointerDeviceProtocol, Idle) == 0xA0);

}  // namespace uefi
