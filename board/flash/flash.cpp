#include "board/flash/flash.h"

#include <string>
#include <vector>

#include "board/flash/bios_file.h"
#include "board/flash/flash_chip.h"
#include "build_settings.h"
#include "platform/base/global.h"
#include "platform/base/log.h"
#include "platform/uefi/flash.h"
#include "platform/uefi/protocols.h"

namespace board {
namespace {

using uefi::FlashProtocol;

constexpr uint32_t kRefused = 1;
constexpr uint32_t kWriteFailed = 2;
constexpr size_t kMajorVersionDigits = 2;

// What the info block points to.
struct FlashState {
  std::string major_version;
  std::string minor_version;
  std::string date;
  std::string error_text;
  uint32_t options = 0;
  uint32_t remaining_blocks = 0;
  uefi::FlashInfoBlock info = {
      .options = &options, .remaining_work = &remaining_blocks, .model = build::kBoardModel.data(), .error_text = ""};
};

constinit Global<FlashState> state;

void Describe(const uefi::FirmwareRelease& release) {
  state->major_version = release.version.substr(0, kMajorVersionDigits);
  state->minor_version = release.version.substr(state->major_version.size());
  state->date = release.date;
  state->info.major_version = state->major_version.c_str();
  state->info.minor_version = state->minor_version.c_str();
  state->info.date = state->date.c_str();
}

uint32_t Fail(uint32_t result, TextView reason) {
  state->error_text = Narrow(reason);
  state->info.error_text = state->error_text.c_str();
  Log("Flash driver: %s", reason);
  return result;
}

uint32_t Refuse(Status reason) { return Fail(kRefused, Format(u"The file was refused (%r).", reason)); }

ByteSpan BlockOf(ByteSpan image, size_t block) {
  return image.subspan(block * flash_chip::kBlockSize, flash_chip::kBlockSize);
}

std::vector<size_t> BlocksThatDiffer(ByteSpan image) {
  std::vector<size_t> blocks;
  for (size_t block = 0; block < flash_chip::kBlockCount; ++block) {
    if (!flash_chip::BlockHolds(block, BlockOf(image, block))) blocks.push_back(block);
  }
  return blocks;
}

uint32_t EFIAPI Check(const void* file, FlashProtocol::Callback, uint64_t) {
  const Result<BiosFile> bios = VerifyBiosFile(file);
  if (!bios) return Refuse(bios.status());
  Describe(bios->release);
  state->remaining_blocks = static_cast<uint32_t>(BlocksThatDiffer(bios->image).size());
  return FlashProtocol::kSuccess;
}

uint32_t EFIAPI Update(const void* file, FlashProtocol::Callback on_progress, uint64_t) {
  // Nothing says that this is the file which was checked.
  const Result<BiosFile> bios = VerifyBiosFile(file);
  if (!bios) return Refuse(bios.status());

  const std::vector<size_t> blocks = BlocksThatDiffer(bios->image);
  Log("Flash driver: writing %d of %d blocks", blocks.size(), flash_chip::kBlockCount);
  state->remaining_blocks = static_cast<uint32_t>(blocks.size());
  for (const size_t block : blocks) {
    if (const Status written = flash_chip::WriteBlock(block, BlockOf(bios->image, block)); IsError(written)) {
      return Fail(kWriteFailed, Format(u"Block %d of the flash could not be written (%r).", block, written));
    }
    --state->remaining_blocks;
    if (on_progress != nullptr) on_progress();
  }
  return FlashProtocol::kSuccess;
}

constinit FlashProtocol protocol = {.Update = Update, .Check = Check};

}  // namespace

Status StartFlash() {
  Describe(uefi::RunningRelease());
  // A journey tells by this line whether the driver of a BIOS file ran.
  Log("Flash driver: started in release %a", state->major_version + state->minor_version);
  protocol.info = &state->info;
  uefi::Handle handle = nullptr;
  return uefi::InstallProtocol(handle, protocol);
}

}  // namespace board
