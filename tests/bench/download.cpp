// A firmware download of 16 MiB: its time with and without the progress box that the update page shows, and the most
// memory that it holds at once, in multiples of the file. The box is redrawn every 100 ms of real time, as the page's
// timer asks it to be; a redraw's cost against those 100 ms is the share that the box adds to a slower download. The
// memory includes the simulated server's copy of the archive, which is half the file.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>

#include "engine/hii/strings.h"
#include "engine/uefi/key_map.h"
#include "frontend/dialogs/popups.h"
#include "gui/core/session.h"
#include "gui/image/image_cache.h"
#include "platform/uefi/image_resource.h"
#include "platform/uefi/protocols.h"
#include "tests/host/support/gui_assets.h"
#include "tests/host/support/test_files.h"
#include "tests/host/support/update_server.h"
#include "tests/sim/firmware.h"
#include "update/net/update_connection.h"

namespace {

size_t live_bytes = 0;
size_t peak_bytes = 0;

}  // namespace

// Every buffer of the download comes from here.
void* operator new(size_t size) {
  auto* block = static_cast<size_t*>(std::malloc(size + sizeof(std::max_align_t)));
  if (block == nullptr) throw std::bad_alloc();
  *block = size;
  live_bytes += size;
  peak_bytes = std::max(peak_bytes, live_bytes);
  return reinterpret_cast<std::byte*>(block) + sizeof(std::max_align_t);
}

void operator delete(void* pointer) noexcept {
  if (pointer == nullptr) return;
  auto* block = reinterpret_cast<size_t*>(static_cast<std::byte*>(pointer) - sizeof(std::max_align_t));
  live_bytes -= *block;
  std::free(block);
}

void operator delete(void* pointer, size_t) noexcept { operator delete(pointer); }

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kFileSize = size_t{16} << 20;
constexpr auto kRedrawPeriod = std::chrono::milliseconds(100);
constexpr int kRuns = 3;

Bytes MakeImage() {
  std::minstd_rand numbers(1607);
  Bytes image(kFileSize);
  // Half random, so that the archive is of a realistic size.
  for (size_t i = 0; i < image.size(); i += 2) image[i] = static_cast<std::byte>(numbers());
  return image;
}

struct Measurement {
  double seconds;
  double memory_ratio;
  int redraws = 0;
  double redraw_seconds = 0;
};

Measurement Download(update::UpdateConnection& connection, bool with_box) {
  std::optional<frontend::ProgressBox> box;
  if (with_box) box.emplace(u"VORN Network", u"Downloading file from the internet...");
  Clock::time_point next_redraw = Clock::now();
  int redraws = 0;
  std::chrono::duration<double> redraw_time{};
  const auto redraw = [&] {
    if (!box || Clock::now() < next_redraw) return;
    const auto start = Clock::now();
    next_redraw = start + kRedrawPeriod;
    box->Update(connection.Percentage().value_or(0));
    redraw_time += Clock::now() - start;
    ++redraws;
  };

  const size_t before = live_bytes;
  peak_bytes = live_bytes;
  const auto start = Clock::now();
  const auto file = connection.Download(*connection.FetchNewest(), redraw);
  const std::chrono::duration<double> spent = Clock::now() - start;
  CHECK(file && file->size() == kFileSize);
  return {spent.count(), static_cast<double>(peak_bytes - before) / kFileSize, redraws, redraw_time.count()};
}

Measurement Best(update::UpdateConnection& connection, bool with_box) {
  Measurement best = {1e9, 0};
  for (int run = 0; run < kRuns; ++run) {
    const Measurement measured = Download(connection, with_box);
    best = {std::min(best.seconds, measured.seconds), std::max(best.memory_ratio, measured.memory_ratio),
            std::max(best.redraws, measured.redraws), std::max(best.redraw_seconds, measured.redraw_seconds)};
  }
  return best;
}

}  // namespace

int main() {
  sim::Firmware firmware;
  engine::EngineHiiHandle() = firmware.hii.Add(support::ReadGenerated("strings.hii"));
  support::InstallGuiAssets();
  CHECK(IsOk(uefi::LocateProtocol<uefi::ImageResourceProtocol>()->OpenImageSet(&gui::kGuiImageSource)));
  auto session = gui::Session::Open(*firmware.screen.protocol(), firmware.input.pointer(), engine::LookUpKeyAction);
  CHECK(session);

  sim::NetworkCard card;
  support::UpdateServer server(card);
  server.Publish(1700, support::MakeZip("BOARD.CAP", MakeImage()));
  update::UpdateConnection connection(*update::InstallNetProtocols(firmware.image_handle()));
  CHECK(IsOk(connection.ConnectNetwork(update::DhcpLink{})));

  const Measurement plain = Best(connection, false);
  const Measurement shown = Best(connection, true);
  std::printf("download_16mib_s %.2f\n", plain.seconds);
  std::printf("download_16mib_with_progress_box_s %.2f\n", shown.seconds);
  std::printf("download_progress_box_time_ratio %.2f\n", shown.seconds / plain.seconds);
  std::printf("download_progress_box_redraws %d\n", shown.redraws);
  // What one redraw costs of the 100 ms between two: the share of a slower download that the box takes.
  std::printf("download_progress_box_redraw_ms %.1f\n", 1000 * shown.redraw_seconds / std::max(shown.redraws, 1));
  std::printf("download_memory_file_ratio %.2f\n", std::max(plain.memory_ratio, shown.memory_ratio));
  connection.Disconnect();
  session->reset();
}
