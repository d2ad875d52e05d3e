#include "board/bds/edid.h"

#include <array>

#include "platform/base/bytes.h"
#include "platform/uefi/edid.h"
#include "platform/uefi/graphics_output.h"
#include "platform/uefi/pci_io.h"
#include "platform/uefi/protocols.h"

namespace board {
namespace {

// The emulator's VGA card shows the block at the start of its register window.
constexpr uint8_t kRegisterBar = 2;
constexpr std::array<uint8_t, 8> kEdidSignature{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

constinit std::array<uint8_t, 128> block{};
constinit uefi::EdidDiscoveredProtocol edid{block.size(), block.data()};

Status ReadBlock(uefi::Handle screen) {
  const uefi::DevicePathProtocol* path = uefi::HandleProtocol<uefi::DevicePathProtocol>(screen);
  if (path == nullptr) return Status::kNotFound;
  uefi::Handle card = nullptr;
  TRY(uefi::Boot().LocateDevicePath(&uefi::PciIoProtocol::kGuid, &path, &card));
  auto* pci = uefi::HandleProtocol<uefi::PciIoProtocol>(card);
  TRY(pci->memory.Read(pci, uefi::PciWidth::kUint8, kRegisterBar, 0, block.size(), block.data()));
  return Equal(BytesOf(block).first(kEdidSignature.size()), BytesOf(kEdidSignature)) ? Status::kSuccess
                                                                                     : Status::kNotFound;
}

}  // namespace

Status PublishEdid() {
  for (uefi::Handle screen : uefi::LocateHandles<uefi::GraphicsOutputProtocol>()) {
    if (IsOk(ReadBlock(screen))) return uefi::InstallProtocol(screen, edid);
  }
  return Status::kNotFound;
}

}  // namespace board
