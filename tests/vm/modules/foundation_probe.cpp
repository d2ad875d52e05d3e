// Stands in for the setup driver, and logs what the image, the runtime and the board give it.

#include <freetype/freetype.h>
#include <lzma.h>
#include <mbedtls/md.h>
#include <png.h>
#include <zlib.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>

#include "platform/base/hardware.h"
#include "platform/base/log.h"
#include "platform/uefi/console_control.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/key_code.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/pointer_device.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/variable.h"
#include "tests/vm/modules/boot_flow.h"

namespace probe {
namespace {

constexpr Guid kHiiPackageListGuid = "6A1EE763-D47A-43B4-AABE-EF1DE2AB56FC"_guid;

void LogOwnFile() {
  auto* image = uefi::HandleProtocol<uefi::LoadedImageProtocol>(uefi::ImageHandle());
  auto* volume = uefi::HandleProtocol<uefi::FirmwareVolume2Protocol>(image->device_handle);
  const Guid name = DevicePath::FromRaw(image->file_path).Find<uefi::FirmwareFileNode>()->guid;
  uefi::PoolPtr<char> text;
  size_t size = 0;
  uint32_t authentication = 0;
  const Status status =
      volume->ReadSection(volume, &name, uefi::SectionType::kRaw, 0, uefi::Out(text), &size, &authentication);
  Log("Probe: file %g: %r: %a", name, status, std::string_view(text.get(), size));

  const void* packages = uefi::HandleProtocol(uefi::ImageHandle(), kHiiPackageListGuid);
  Log("Probe: package list %g", packages != nullptr ? *static_cast<const Guid*>(packages) : Guid{});
}

// Compares memmove with a plain copy for overlaps in both directions and sizes around its strides.
bool MovesMemoryRight() {
  std::array<uint8_t, 256> original;
  std::iota(original.begin(), original.end(), 0);
  constexpr size_t kFrom = 20;
  for (size_t size = 0; size < 150; ++size) {
    for (size_t to = 0; to < 2 * kFrom; ++to) {
      auto moved = original;
      std::memmove(&moved[to], &moved[kFrom], size);
      for (size_t i = 0; i < moved.size(); ++i) {
        if (moved[i] != (i - to < size ? i - to + kFrom : i)) return false;
      }
    }
  }
  return true;
}

void LogLibraries() {
  const std::map<int, Text> words = {{2, u"two"}, {1, u"one"}};
  const volatile double half = 0.5;
  Log("Probe: runtime %s %d %d", words.begin()->second, std::lround(1000 * std::pow(std::sin(half), half)),
      MovesMemoryRight());

  const auto* abc = reinterpret_cast<const unsigned char*>("abc");
  std::array<uint8_t, 32> digest{};
  mbedtls_md(mbedtls_md_info_from_type(MBEDTLS_MD_SHA256), abc, 3, digest.data());
  Log("Probe: digests %08x %02x%02x", crc32(0, abc, 3), digest.front(), digest.back());

  FT_Library fonts = nullptr;
  lzma_stream stream = LZMA_STREAM_INIT;
  png_image image = {.version = PNG_IMAGE_VERSION};
  png_image_begin_read_from_memory(&image, "not a picture", 13);  // Fails by way of longjmp.
  Log("Probe: libraries %d %d %a", FT_Init_FreeType(&fonts), lzma_alone_decoder(&stream, UINT64_MAX), image.message);
}

void LogBoard() {
  const Bytes languages = uefi::GetVariableAlloc(u"PlatformLangCodes", uefi::kGlobalVariableGuid).value_or({});
  Log("Probe: languages %a", AsciiView(languages).substr(0, languages.size() - 1));
  Hardware& hardware = GetHardware();
  hardware.WriteMsr(0x26C, 0x1818'1818'1818'1818);
  Log("Probe: host bridge %08x, TPM %02x, MTRR %lx", hardware.ReadRegister32(0xF800'0000),
      hardware.ReadRegister8(0xFED4'0000), hardware.ReadMsr(0x26C));
}

Status EFIAPI EchoInput() {
  auto* keys = uefi::HandleProtocol<uefi::KeyCodeProtocol>(uefi::System().console_in_handle);
  auto* pointer = uefi::LocateProtocol<uefi::PointerDeviceProtocol>();
  TRY(pointer->SetArea(pointer, 0, 0, 1024, 768));
  TRY(pointer->Acquire(pointer, uefi::PointerSources::kAll));
  Log("Probe: listening, console control %d", uefi::LocateProtocol<uefi::ConsoleControlProtocol>() != nullptr);

  for (auto last = uefi::PointerButton::kNone;; pointer->Idle(pointer)) {
    if (uefi::KeyRecord record; IsOk(keys->ReadKey(keys, &record))) {
      Log("Probe: key %x %x %x", record.key.scan_code, record.key.unicode_char, record.key_state.shift_state);
      if (record.key.unicode_char == u'r')
        uefi::Runtime().ResetSystem(uefi::ResetType::kCold, Status::kSuccess, 0, nullptr);
      if (record.key.unicode_char == u'!') __builtin_trap();
    }
    int32_t x = 0;
    int32_t y = 0;
    uefi::PointerButton button{};
    TRY(pointer->Update(pointer));
    TRY(pointer->GetPosition(pointer, &x, &y, nullptr));
    TRY(pointer->GetButton(pointer, &button));
    if (std::exchange(last, button) != button) Log("Probe: button %d at %d,%d", button, x, y);
  }
}

}  // namespace

Status StartFoundationProbe() {
  LogOwnFile();
  LogLibraries();
  LogBoard();
  return InstallBootFlow(EchoInput);
}

}  // namespace probe
