// The ACPI Boot Graphics Resource Table, through which the operating system learns the logo and its place.
#pragma once

#include "platform/gfx/geometry.h"
#include "platform/uefi/acpi_table.h"

namespace boot {

struct [[gnu::packed]] BgrtTable {
  uefi::AcpiTableHeader header;
  uint16_t version;
  uint8_t status;  // Bit 0: the image is still on the screen.
  uint8_t image_type;
  uint64_t image_address;
  uint32_t image_x;
  uint32_t image_y;
};
static_assert(sizeof(BgrtTable) == 56);

// A driver that takes over the POST screen is handed the addresses of both fields, and may put its own table here.
struct InstalledBgrt {
  BgrtTable* table = nullptr;  // It and its image are pool memory.
  size_t key = 0;
};
InstalledBgrt& Bgrt();

// Publishes what this part of the screen shows.
Status InstallBgrt(gfx::IntRect logo);

// To be called whenever the logo leaves the screen.
void InvalidateBgrt();

// Before a legacy boot, which would not keep the image's memory.
void RemoveBgrt();

}  // namespace boot
