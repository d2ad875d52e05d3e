// Watches the real setup from beside it, for the benchmarks: how long each key or pointer move takes to reach the
// screen, how long the frames of the animation that follows take, and the most pool memory held since the first key.
//
// It wraps the board's key service, the pointer service, the screen's Blt and the pool and page services. The main
// loop reads the keys once a pass, right after it has drawn, so a read of the keys ends each pass. After an input the
// first pass that sent pixels is its first frame; the passes that follow and send pixels are its animation. Once that
// is over, or at the next input, one line is logged:
//
//   Meter: key first_frame_us 1234 frames 5 longest_frame_us 345 settled_us 2345 pool_peak_kib 6789 blend_us 4321
//
// The host's load changes from second to second, so each line brings a blend measured as it is written.
#include <algorithm>
#include <utility>

#include "gui/core/clock.h"
#include "platform/base/log.h"
#include "platform/uefi/event.h"
#include "platform/uefi/graphics_output.h"
#include "platform/uefi/key_code.h"
#include "platform/uefi/pointer_device.h"
#include "platform/uefi/protocols.h"
#include "tests/vm/modules/blend.h"

namespace probe {
namespace {

// An animation is over once no pass has drawn for this long, or once it has run for the second time: a page may
// move for as long as it is shown, as the easy mode's fans do.
constexpr int64_t kSettledMicroseconds = 250'000;
constexpr int64_t kLongestAnimationMicroseconds = 2'000'000;

// The benchmarks' machine.
constexpr int kScreenWidth = 1024, kScreenHeight = 768;

// The sizes of the live pool buffers and pages, by address: open addressing with linear probing.
constexpr int kSizeTableBits = 20;
constexpr size_t kSizeTableSlots = size_t{1} << kSizeTableBits;

struct SizeSlot {
  uintptr_t address;
  size_t size;
};

class SizeTable {
 public:
  bool Open() {
    uefi::PhysicalAddress memory = 0;
    const size_t pages = kSizeTableSlots * sizeof(SizeSlot) / uefi::kPageSize;
    if (IsError(uefi::Boot().AllocatePages(uefi::AllocateType::kAnyPages, uefi::MemoryType::kBootServicesData, pages,
                                           &memory)))
      return false;
    slots_ = std::span(reinterpret_cast<SizeSlot*>(memory), kSizeTableSlots);
    std::ranges::fill(slots_, SizeSlot{});
    return true;
  }

  void Add(uintptr_t address, size_t size) {
    for (size_t i = Home(address), probes = 0; probes < slots_.size(); i = Next(i), ++probes) {
      if (slots_[i].address == 0 || slots_[i].address == address) {
        slots_[i] = {address, size};
        return;
      }
    }
  }

  // The size that was added for it, or 0 for an address that was not.
  size_t Remove(uintptr_t address) {
    size_t i = Home(address);
    while (slots_[i].address != address) {
      if (slots_[i].address == 0) return 0;
      i = Next(i);
    }
    const size_t size = slots_[i].size;
    // Moves back what a later probe would no longer find past the hole, so that no slot needs a tombstone.
    for (size_t j = i;;) {
      slots_[i] = {};
      do {
        j = Next(j);
        if (slots_[j].address == 0) return size;
      } while (CyclicallyWithin(Home(slots_[j].address), i, j));
      slots_[i] = slots_[j];
      i = j;
    }
  }

 private:
  static size_t Home(uintptr_t address) { return (address >> 3) * 0x9E3779B97F4A7C15 >> (64 - kSizeTableBits); }
  static size_t Next(size_t slot) { return (slot + 1) & (kSizeTableSlots - 1); }
  // Whether `home` lies in (hole, slot], going round the end.
  static bool CyclicallyWithin(size_t home, size_t hole, size_t slot) {
    return hole <= slot ? hole < home && home <= slot : hole < home || home <= slot;
  }

  std::span<SizeSlot> slots_;
};

enum class Phase { kIdle, kAwaitingFrame, kAnimating };

struct Meter {
  decltype(uefi::BootServices::AllocatePool) allocate_pool;
  decltype(uefi::BootServices::FreePool) free_pool;
  decltype(uefi::BootServices::AllocatePages) allocate_pages;
  decltype(uefi::BootServices::FreePages) free_pages;
  decltype(uefi::BootServices::RaiseTpl) raise_tpl;
  decltype(uefi::BootServices::RestoreTpl) restore_tpl;
  decltype(uefi::KeyCodeProtocol::ReadKey) read_key;
  decltype(uefi::PointerDeviceProtocol::GetPosition) get_position;
  decltype(uefi::GraphicsOutputProtocol::Blt) blt;

  SizeTable sizes;
  gfx::Bitmap *blend_source, *blend_target;  // Made before the pool is counted.
  size_t live_bytes, peak_bytes, base_bytes;
  bool measuring_pool;

  uint64_t pixels_sent;
  int32_t pointer_x, pointer_y;
  bool pointer_read;

  Phase phase;
  const char* input;
  int64_t input_time, first_frame, longest_frame, last_pass_end, last_frame_end;
  int frames;
  uint64_t pixels_at_pass_end;
};

constinit Meter meter{};

// --- Pool memory. The tables are changed above every level at which a caller could come in between.

void Note(void* buffer, size_t size) {
  const uefi::Tpl level = meter.raise_tpl(uefi::Tpl::kHighLevel);
  meter.sizes.Add(reinterpret_cast<uintptr_t>(buffer), size);
  meter.live_bytes += size;
  meter.peak_bytes = std::max(meter.peak_bytes, meter.live_bytes);
  meter.restore_tpl(level);
}

void Forget(void* buffer) {
  const uefi::Tpl level = meter.raise_tpl(uefi::Tpl::kHighLevel);
  meter.live_bytes -= meter.sizes.Remove(reinterpret_cast<uintptr_t>(buffer));
  meter.restore_tpl(level);
}

Status EFIAPI AllocatePool(uefi::MemoryType type, size_t size, void** buffer) {
  const Status status = meter.allocate_pool(type, size, buffer);
  if (IsOk(status)) Note(*buffer, size);
  return status;
}

Status EFIAPI FreePool(void* buffer) {
  const Status status = meter.free_pool(buffer);
  if (IsOk(status)) Forget(buffer);
  return status;
}

Status EFIAPI AllocatePages(uefi::AllocateType how, uefi::MemoryType type, size_t pages,
                            uefi::PhysicalAddress* memory) {
  const Status status = meter.allocate_pages(how, type, pages, memory);
  if (IsOk(status)) Note(reinterpret_cast<void*>(*memory), pages * uefi::kPageSize);
  return status;
}

Status EFIAPI FreePages(uefi::PhysicalAddress memory, size_t pages) {
  const Status status = meter.free_pages(memory, pages);
  if (IsOk(status)) Forget(reinterpret_cast<void*>(memory));
  return status;
}

// --- Passes and frames.

void Report() {
  const int64_t settled = meter.last_frame_end - meter.input_time;
  const size_t pool = meter.peak_bytes - meter.base_bytes;
  Log("Meter: %a first_frame_us %d frames %d longest_frame_us %d settled_us %d pool_peak_kib %d blend_us %d",
      meter.input, meter.first_frame, meter.frames, meter.longest_frame, settled, pool / 1024,
      BlendMicroseconds(*meter.blend_source, *meter.blend_target));
  meter.phase = Phase::kIdle;
}

void StartInput(const char* input) {
  if (meter.phase != Phase::kIdle) Report();
  const int64_t now = gui::NowMicroseconds();
  // The pool is counted from the first input on, which for setup is the key that opens it.
  if (!meter.measuring_pool) {
    meter.measuring_pool = true;
    meter.base_bytes = meter.peak_bytes = meter.live_bytes;
  }
  meter.phase = Phase::kAwaitingFrame;
  meter.input = input;
  meter.input_time = meter.last_pass_end = meter.last_frame_end = now;
  meter.first_frame = meter.longest_frame = 0;
  meter.frames = 0;
  meter.pixels_at_pass_end = meter.pixels_sent;
}

void EndPass() {
  const int64_t now = gui::NowMicroseconds();
  const bool drew = meter.pixels_sent != meter.pixels_at_pass_end;
  if (meter.phase == Phase::kAwaitingFrame && drew) {
    meter.first_frame = now - meter.input_time;
    meter.last_frame_end = now;
    meter.phase = Phase::kAnimating;
  } else if (meter.phase == Phase::kAnimating && drew) {
    ++meter.frames;
    meter.longest_frame = std::max(meter.longest_frame, now - meter.last_pass_end);
    meter.last_frame_end = now;
  }
  if (meter.phase == Phase::kAnimating &&
      (now - meter.last_frame_end > kSettledMicroseconds || now - meter.input_time > kLongestAnimationMicroseconds)) {
    Report();
  }
  meter.last_pass_end = now;
  meter.pixels_at_pass_end = meter.pixels_sent;
}

Status EFIAPI ReadKey(uefi::KeyCodeProtocol* self, uefi::KeyRecord* record) {
  EndPass();
  const Status status = meter.read_key(self, record);
  if (IsOk(status) && !record->IsPartial()) StartInput("key");
  return status;
}

Status EFIAPI GetPosition(uefi::PointerDeviceProtocol* self, int32_t* x, int32_t* y, int32_t* z) {
  const Status status = meter.get_position(self, x, y, z);
  if (IsOk(status) && (*x != meter.pointer_x || *y != meter.pointer_y || !meter.pointer_read)) {
    meter.pointer_x = *x, meter.pointer_y = *y;
    // The first reading is where the pointer starts, not a move.
    if (std::exchange(meter.pointer_read, true)) StartInput("pointer");
  }
  return status;
}

Status EFIAPI Blt(uefi::GraphicsOutputProtocol* self, uefi::BltPixel* buffer, uefi::BltOperation operation,
                  size_t from_x, size_t from_y, size_t to_x, size_t to_y, size_t width, size_t height, size_t delta) {
  if (operation != uefi::BltOperation::kVideoToBuffer) meter.pixels_sent += width * height;
  return meter.blt(self, buffer, operation, from_x, from_y, to_x, to_y, width, height, delta);
}

// --- Wrapping the services as they arrive.

// The board has one of each.
template <typename Protocol>
Protocol* Arrived() {
  void* interface = nullptr;
  if (IsError(uefi::Boot().LocateProtocol(&Protocol::kGuid, nullptr, &interface))) return nullptr;
  return static_cast<Protocol*>(interface);
}

void EFIAPI WrapKeys(uefi::EventHandle, void*) {
  auto* keys = Arrived<uefi::KeyCodeProtocol>();
  if (keys == nullptr || keys->ReadKey == ReadKey) return;
  meter.read_key = std::exchange(keys->ReadKey, ReadKey);
}

void EFIAPI WrapPointer(uefi::EventHandle, void*) {
  auto* pointer = Arrived<uefi::PointerDeviceProtocol>();
  if (pointer == nullptr || pointer->GetPosition == GetPosition) return;
  meter.get_position = std::exchange(pointer->GetPosition, GetPosition);
}

void EFIAPI WrapScreen(uefi::EventHandle, void*) {
  auto* screen = Arrived<uefi::GraphicsOutputProtocol>();
  if (screen == nullptr || screen->Blt == Blt) return;
  meter.blt = std::exchange(screen->Blt, Blt);
}

void WrapPool() {
  uefi::BootServices& boot = uefi::Boot();
  meter.raise_tpl = boot.RaiseTpl;
  meter.restore_tpl = boot.RestoreTpl;
  meter.allocate_pool = std::exchange(boot.AllocatePool, AllocatePool);
  meter.free_pool = std::exchange(boot.FreePool, FreePool);
  meter.allocate_pages = std::exchange(boot.AllocatePages, AllocatePages);
  meter.free_pages = std::exchange(boot.FreePages, FreePages);
  boot.header.crc32 = 0;
  Discard(boot.CalculateCrc32(&boot, boot.header.header_size, &boot.header.crc32));
}

}  // namespace

Status StartSetupMeter() {
  if (!meter.sizes.Open()) return Status::kOutOfResources;
  meter.blend_source = new gfx::Bitmap(*gfx::Bitmap::Create(kScreenWidth, kScreenHeight, 0x80336699));
  meter.blend_target = new gfx::Bitmap(*gfx::Bitmap::Create(kScreenWidth, kScreenHeight, gfx::kBlack));
  WrapPool();
  // Open for the rest of the boot. A board driver that started before this one has its service installed already.
  TRY(uefi::Event::OnProtocol(uefi::KeyCodeProtocol::kGuid, WrapKeys)).Release();
  TRY(uefi::Event::OnProtocol(uefi::PointerDeviceProtocol::kGuid, WrapPointer)).Release();
  TRY(uefi::Event::OnProtocol(uefi::GraphicsOutputProtocol::kGuid, WrapScreen)).Release();
  WrapKeys(nullptr, nullptr);
  WrapPointer(nullptr, nullptr);
  WrapScreen(nullptr, nullptr);
  return Status::kSuccess;
}

}  // namespace probe
