#include "boot/post/bgrt.h"

#include <algorithm>

#include "boot/post/graphics.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocols.h"

namespace boot {
namespace {

struct [[gnu::packed]] BmpHeader {
  char signature[2] = {'B', 'M'};
  uint32_t file_size = 0;
  uint32_t reserved = 0;
  uint32_t pixel_offset = sizeof(BmpHeader);
  uint32_t info_size = 40;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t planes = 1;
  uint16_t bits_per_pixel = 24;
  uint32_t compression = 0;
  uint32_t image_size = 0;
  uint32_t resolution_and_palette[4] = {};
};
static_assert(sizeof(BmpHeader) == 54);

constexpr size_t kBmpPixelSize = 3;
constexpr size_t kBmpRowAlignment = 4;
constexpr size_t kSmallestImageBuffer = 4 << 20;

uefi::PoolPtr<std::byte> CaptureLogoBmp(gfx::IntRect area) {
  const std::optional<gfx::Bitmap> logo = CaptureScreenArea(area);
  if (!logo) return nullptr;

  const size_t row_size = AlignUp(logo->width() * kBmpPixelSize, kBmpRowAlignment);
  BmpHeader header{.width = logo->width(), .height = logo->height()};
  header.image_size = row_size * logo->height();
  header.file_size = sizeof(header) + header.image_size;
  auto file = uefi::EngineAllocateZeroPool(std::max<size_t>(header.file_size, kSmallestImageBuffer));
  if (!file) return nullptr;

  std::byte* row = std::ranges::copy(BytesOf(header), file.get()).out;
  for (int y = logo->height(); y-- > 0; row += row_size) {
    std::byte* out = row;
    for (const gfx::Pixel& pixel : logo->Row(y)) out = std::copy_n(BytesOf(pixel).begin(), kBmpPixelSize, out);
  }
  return file;
}

void UpdateChecksum(BgrtTable& table) {
  uint8_t sum = 0;
  for (const std::byte byte : BytesOf(table)) sum += static_cast<uint8_t>(byte);
  table.header.checksum -= sum;
}

BgrtTable BuildBgrt(const std::byte* image, gfx::IntRect area) {
  BgrtTable table{.header = {.signature = {'B', 'G', 'R', 'T'},
                             .length = sizeof(BgrtTable),
                             .revision = 1,
                             .oem_id = {'T', 'O', 'R', 'V', 'I', 'K'},
                             .oem_table_id = "O R V ",
                             .oem_revision = 0x0107'2009,
                             .creator_id = 0x2056'524F,  // "ORV "
                             .creator_revision = 0x0001'0013},
                  .version = 1,
                  .image_address = reinterpret_cast<uintptr_t>(image),
                  .image_x = static_cast<uint32_t>(area.left),
                  .image_y = static_cast<uint32_t>(area.top)};
  UpdateChecksum(table);
  return table;
}

// The protocol, once it has dropped its copy of the table.
uefi::AcpiTableProtocol* Unpublish() {
  auto* acpi = uefi::LocateProtocol<uefi::AcpiTableProtocol>();
  if (!acpi || IsError(acpi->UninstallAcpiTable(acpi, Bgrt().key))) return nullptr;
  Bgrt().key = 0;
  return acpi;
}

}  // namespace

// The table of this boot.
InstalledBgrt& Bgrt() { return StateOf<Lifetime::kBoot, InstalledBgrt>(); }

Status InstallBgrt(gfx::IntRect logo) {
  auto* acpi = uefi::LocateProtocol<uefi::AcpiTableProtocol>();
  if (!acpi) return Status::kNotFound;
  auto image = CaptureLogoBmp(logo);
  auto table = uefi::CopyToPool(BytesOf(BuildBgrt(image.get(), logo)));
  if (!image || !table) return Status::kOutOfResources;

  size_t key = 0;
  TRY(acpi->InstallAcpiTable(acpi, table.get(), sizeof(BgrtTable), &key));
  Bgrt() = {reinterpret_cast<BgrtTable*>(table.release()), key};
  Discard(image.release());
  return Status::kSuccess;
}

void InvalidateBgrt() {
  if (!Bgrt().table) return;
  Bgrt().table->status = 0;
  UpdateChecksum(*Bgrt().table);
  if (auto* acpi = Unpublish()) {
    Discard(acpi->InstallAcpiTable(acpi, Bgrt().table, sizeof(BgrtTable), &Bgrt().key));
  }
}

void RemoveBgrt() {
  if (!Bgrt().table || !Unpublish()) return;
  const uefi::PoolPtr<BgrtTable> table(std::exchange(Bgrt().table, nullptr));
  const uefi::PoolPtr<std::byte> image(reinterpret_cast<std::byte*>(table->image_address));
}

}  // namespace boot
